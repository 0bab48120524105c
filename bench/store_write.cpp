// Cost of one saved value: PreferenceStore::SetInt is one committed SQLite transaction (WAL,
// synchronous=NORMAL) in a fresh temp folder. Run:  build/default/bench/bench_store_write
//   --benchmark_repetitions=10 --benchmark_report_aggregates_only=true   (median row)
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/services/log/Log.h"
#include "platform/services/prefs/PreferenceStore.h"

namespace {

void BM_PreferenceStoreSetInt(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "spokeline-bench-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  {
    sl::PreferenceStore store(dir / "prefs.db");
    // A handful of the game's real keys, written in turn as the menu and the gameplay do.
    const std::string keys[] = {"totalcash", "selectedcycle", "selectedlevel", "level_unlocked", "cycleunlock3"};
    int value = 0;
    for (auto _ : state) {
      store.SetInt(keys[value % 5], value);
      ++value;
    }
    if (store.GetInt(keys[(value - 1) % 5]) != value - 1) state.SkipWithError("last write not read back");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceStoreSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
