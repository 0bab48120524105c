#pragma once
// The engine servers one run needs, created for the options and plugged into the World's frame:
// audio always (silent when headless), and — once their modules are built in — physics,
// animation, the window with the renderer and the UI, and the SDL input source.
#include <memory>
#include <string>

#include "app/RunOptions.h"

namespace sl {

class World;

class EngineSystems {
 public:
  EngineSystems(World& world, const RunOptions& options);
  ~EngineSystems();
  EngineSystems(const EngineSystems&) = delete;
  EngineSystems& operator=(const EngineSystems&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }  // why the servers could not start
  bool windowed() const;  // a window is open (not headless)

  // Windowed: handles the window's events; false once the window was closed.
  bool pumpEvents();
  void beginFrame(double unscaledDt);  // before the frame's updates (audio clock)
  void endFrame();                     // after the frame (present, pace)
  void sceneLoaded();                  // a scene was built: drops what only the old one drew
  // PNG of the last drawn frame; false, with an error line, when nothing was drawn.
  bool saveScreenshot(const std::string& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace sl
