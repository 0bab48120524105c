/*
 * Keeps the process-wide application settings in one struct that every static accessor reads or
 * writes. Quit only raises a flag, which stays up until clearQuitRequest lowers it, so stopping is
 * left to whoever polls quitRequested.
 */
#include "platform/engine/core/Application.h"

#include "platform/services/log/Log.h"

namespace sl {
namespace {
struct AppState {
  bool quit = false;                 // Quit was called
  bool headless = false;             // no window, GPU or sound card
  std::string dataPath = ".";        // persistentDataPath
  int targetFrameRate = 60;          // driver's aim in frames per second
  std::function<void(const std::string&)> openUrl;  // empty: log the request
};
// Built on the first call, so static initialisers in other source files can already use it.
AppState& app() {
  static AppState s;
  return s;
}
}  // namespace

void Application::Quit() { app().quit = true; }
bool Application::quitRequested() { return app().quit; }
void Application::clearQuitRequest() { app().quit = false; }
bool Application::isHeadless() { return app().headless; }
void Application::setHeadless(bool headless) { app().headless = headless; }
// Refers to the stored string itself: a later setPersistentDataPath changes what a holder of this
// reference sees.
const std::string& Application::persistentDataPath() { return app().dataPath; }
void Application::setPersistentDataPath(std::string path) { app().dataPath = std::move(path); }
int Application::targetFrameRate() { return app().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { app().targetFrameRate = fps; }

void Application::OpenURL(const std::string& url) {
  if (app().openUrl)
    app().openUrl(url);
  else
    Log::info("OpenURL " + url);
}

// Passing an empty function brings back the logging fallback, since OpenURL tests the handler on
// each call.
void Application::setOpenUrlHandler(std::function<void(const std::string&)> handler) {
  app().openUrl = std::move(handler);
}

}  // namespace sl
