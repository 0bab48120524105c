#pragma once
// Process-wide application facts and requests. The program (app/) fills them in at start-up;
// the device layer may replace the OpenURL handler.
//
//   Application::OpenURL(privacyPolicyUrl);
//   Application::Quit();                  // the frame driver stops after this frame
#include <functional>
#include <string>

namespace sl {

class Application {
 public:
  static void Quit();                  // asks the frame driver to stop
  static bool quitRequested();
  static void clearQuitRequest();      // tests and restarts

  static bool isHeadless();            // no window, GPU or sound card
  static void setHeadless(bool headless);

  static const std::string& persistentDataPath();  // where saved data lives
  static void setPersistentDataPath(std::string path);

  static int targetFrameRate();        // frames per second the driver aims at (default 60)
  static void setTargetFrameRate(int fps);

  // Opens a web page through the installed handler (default: logs "OpenURL <url>").
  static void OpenURL(const std::string& url);
  static void setOpenUrlHandler(std::function<void(const std::string& url)> handler);
};

}  // namespace sl
