// Engine overhead of one frame: World::tick over 1,000 behaviours whose Update does nothing.
// At 60 frames per second a frame holds 0.83 fixed steps on average, so the loop walks the
// Start list, the fixed steps, Update, the scheduler and LateUpdate as a real frame does.
//
//   build/default/bench/bench_engine_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/core/Core.h"

namespace {

class EmptyUpdate : public sl::Behaviour {
 public:
  void Update() override {}
};

void BM_WorldTick1000EmptyUpdates(benchmark::State& state) {
  sl::World world;
  for (int i = 0; i < 1000; ++i) world.createObject("Obj" + std::to_string(i))->addComponent<EmptyUpdate>();
  world.tick(1.0 / 60);  // Start runs once, outside the measurement
  for (auto _ : state) world.tick(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WorldTick1000EmptyUpdates);

}  // namespace
