#include "platform/engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/services/log/Log.h"

namespace sl {

Window::Window(const WindowConfig& config) : api_(config.api) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = std::string("SDL video could not start: ") + SDL_GetError();
      return;
    }
    ownsVideo_ = true;
  }

  if (api_ == GlApi::Gles30) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // With multisampling the 3D pass draws into its own framebuffer; without it, on a software
  // rasteriser, it draws straight into the window, which then needs a depth buffer (storage a
  // GPU never touches otherwise), unless the views draw into a buffer of their own anyway (a
  // render scale below 1). The window's own samples would not show in read-back.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, config.depthBuffer ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
  if (window_ == nullptr) {
    error_ = std::string("the window could not be created: ") + SDL_GetError();
    return;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    error_ = std::string(api_ == GlApi::Gles30 ? "an OpenGL ES 3.0" : "an OpenGL 3.3 core") +
             " context could not be created: " + SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(window_, context_);
  GLint depthType = GL_FRAMEBUFFER_DEFAULT;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
  depth_ = depthType != GL_NONE;  // the visual may have one though none was asked for
  // Vsync where the driver offers it; the render system paces frames itself either way
  // (some drivers, Xvfb's among them, refuse to change the interval).
  SDL_GL_SetSwapInterval(1);
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  software_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
              renderer.find("swrast") != std::string::npos;
  Log::info(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " + renderer);
}

Window::~Window() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size Window::size() const {
  Size s;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

Size Window::drawableSize() const {
  Size s;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  return s;
}

void Window::setFullscreen(bool on) {
  if (window_ != nullptr) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setTitle(const std::string& title) {
  if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
}

void Window::show() {
  if (window_ != nullptr) SDL_ShowWindow(window_);
}

void Window::swap() {
  if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

void Window::makeCurrent() {
  if (ok()) SDL_GL_MakeCurrent(window_, context_);
}

}  // namespace sl
