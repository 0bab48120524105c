// spokeline: the game in a window, or headless for tests, bots and benchmarks.
#include <cstdio>

#include "app/GameSession.h"
#include "app/HeapTuning.h"
#include "app/RunOptions.h"

int main(int argc, char** argv) {
  sl::tuneHeap();  // before any thread starts
  sl::RunOptions options;
  std::string message;
  if (auto exitCode = sl::parseCommandLine(argc, argv, options, message)) {
    std::fprintf(*exitCode == 0 ? stdout : stderr, "%s\n", message.c_str());
    return *exitCode;
  }
  return sl::runGame(options);
}
