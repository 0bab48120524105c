#pragma once
// The game's one window and its OpenGL context (RAII: both go when the Window goes).
//
//   Window window({.title = "Spokeline"});          // 1280x720, resizable, OpenGL 3.3 core
//   if (!window.ok()) { Log::error(window.error()); return 1; }
//   ... draw ...; window.swap();
//
// The context is OpenGL 3.3 core on the desktop and OpenGL ES 3.0 where `api` asks for it (the
// Android build); the renderer's shaders compile for both. Sizes are reported both in window
// points (`size`, what input events use) and in drawable pixels (`drawableSize`, what GL draws
// into), which differ on high-DPI screens.
#include <string>

struct SDL_Window;

namespace sl {

enum class GlApi { Core33, Gles30 };

struct WindowConfig {
  std::string title = "Spokeline";  // window caption
  int width = 1280;                 // initial client width in points (16:9 default)
  int height = 720;                 // initial client height in points
  bool resizable = true;            // the user may drag the window's edges
  bool fullscreen = false;          // borderless desktop-sized full screen
  bool highDpi = true;              // ask for a full-resolution drawable on high-DPI screens
  bool hidden = false;              // create without showing (tests, benchmarks)
  GlApi api = GlApi::Core33;        // which flavour of context to create
  // The window's own depth buffer. Without it a software rasteriser copies a texture into the
  // window on its quick path (the scaled views' scale-up), and the buffer's memory is spared;
  // the renderer then gives views that would draw straight into the window a buffer of their own.
  bool depthBuffer = true;
};

struct Size {
  int width = 0;   // pixels or points, see the accessor
  int height = 0;
};

class Window {
 public:
  explicit Window(const WindowConfig& config = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool ok() const { return window_ != nullptr && context_ != nullptr; }  // creation succeeded
  const std::string& error() const { return error_; }  // why creation failed (empty when ok)

  Size size() const;          // client area in window points
  Size drawableSize() const;  // client area in GL pixels
  void setFullscreen(bool on);
  bool fullscreen() const;
  void setTitle(const std::string& title);
  void show();                // make a hidden window visible
  void swap();                // present the back buffer
  void makeCurrent();         // bind this window's context to the calling thread
  GlApi api() const { return api_; }
  // The context draws on the CPU (Mesa's llvmpipe, softpipe or swrast). Such a swap copies the
  // back buffer to the screen and leaves it as it was, so it can be drawn into and read back
  // like an offscreen buffer; a GPU's swap may flip buffers and leave anything behind.
  bool software() const { return software_; }
  bool hasDepth() const { return depth_; }  // the window's framebuffer has a depth buffer
  SDL_Window* sdlWindow() const { return window_; }  // for input and UI code that needs SDL

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  GlApi api_ = GlApi::Core33;
  bool ownsVideo_ = false;   // this window initialised SDL's video subsystem
  bool software_ = false;    // GL_RENDERER names a software rasteriser
  bool depth_ = false;       // what the context got, whatever was asked
  std::string error_;
};

}  // namespace sl
