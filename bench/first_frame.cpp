// Start-up as a new player meets it: from process start to the first frame on screen, which in
// the first scene is the privacy notice drawn (the render checks hold that frame 1 is the notice,
// not a blank or a cover). Each iteration starts the real program in a fresh data folder for one
// frame and reads the figure the program logs ("first frame shown X s after the program
// started"); the process's own start-up (loading, linking) is inside it.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bench_first_frame
//
// Goal: under 0.3 s here.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kGame = std::string(SL_BINARY_DIR) + "/src/app/spokeline";

// Seconds the program reports for its first frame, or a negative number when it did not.
double firstFrameSeconds(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string log = (dir / "log.jsonl").string(), data = (dir / "data").string();
  std::vector<std::string> args = {kGame, "--frames", "1", "--data-dir", data, "--log", log};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(log);
  const std::string marker = "first frame shown ";
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(marker);
    if (at != std::string::npos) return std::atof(line.c_str() + at + marker.size());
  }
  return -1;
}

void BM_FirstReadableFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("sl-first-frame-" + std::to_string(getpid()));
  for (auto _ : state) {
    const double seconds = firstFrameSeconds(dir);
    if (seconds < 0) {
      state.SkipWithError("the program logged no first frame");
      break;
    }
    state.SetIterationTime(seconds);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FirstReadableFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
