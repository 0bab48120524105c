#pragma once
// Everything the command line can ask of one run of the game.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sl {

struct RunOptions {
  bool headless = false;                 // no window, GPU or audio device
  int fps = 60;                          // headless frame rate; each frame is exactly 1/fps
  std::string scene;                     // first scene by name or build index; empty: index 0
  std::optional<double> seconds;         // stop after this much unscaled time
  std::optional<long> frames;            // or after this many frames
  std::string inputFile;                 // scripted input (JSON Lines); empty: none
  std::vector<std::pair<std::string, int>> prefs;         // written before the first scene
  std::vector<std::pair<std::string, std::string>> sets;  // settings overrides
  std::string dataDir;                   // store, logs, service files; empty: the default
  std::string logFile;                   // JSON Lines copy of the debug log; empty: none
  std::string summaryFile;               // state at exit; "-" is standard output
  std::string screenshotFile;            // PNG of the last frame; needs a display
  bool bot = false;                      // the rider bot rides the cycle
  std::string assetsDir;                 // where build.json, scenes/ and prefabs/ live
  bool inMemoryPrefs = false;            // tests: a fresh store that is never written to disk

  // Headless, scripted or limited runs: every frame is exactly 1/fps, the services follow the
  // game clock and the desktop's focus is ignored, so such a run repeats frame for frame.
  bool fixedSteps() const { return headless || frames || seconds || !inputFile.empty() || !screenshotFile.empty(); }
};

// Parses argv into `options`. Empty when the run should go ahead; otherwise the exit code to
// end with (0 after --help) and `message` holds what to print (usage, or one error line).
std::optional<int> parseCommandLine(int argc, char** argv, RunOptions& options, std::string& message);

}  // namespace sl
