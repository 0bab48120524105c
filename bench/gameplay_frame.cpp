// One headless frame of "GamePlay" on each level, nobody riding, against the physics floor: the
// same Bullet world (every static collider and trigger of the level, the cycle's body on its two
// wheel rays) stepped bare, with nothing of ours around it. Each level's line carries both figures
// and their ratio.
//
//   build/default/bench/bench_gameplay_frame --benchmark_min_time=1
//
// A 60 fps frame holds on average 50/60 of a 0.02 s physics step, so the floor per frame is the
// bare step's cost times 5/6. The cycle is kept awake (as a ridden one is) in both worlds.
#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "common/GamePlayRun.h"
#include "common/PhysicsFloor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/services/log/Log.h"

namespace {

void BM_GamePlayFrame(benchmark::State& state) {
  sl::Log::setConsole(false);
  sl::GameSession session(sl::bench::gamePlayRun(static_cast<int>(state.range(0)), /*bot=*/false));
  if (!session.start()) {
    state.SkipWithError(session.error().c_str());
    return;
  }
  session.runSeconds(4);  // past the start fade: the cycle rides free
  sl::Rigidbody* body = session.world().FindWithTag("Player")->getComponent<sl::Rigidbody>();
  body->setSleepThreshold(0);

  sl::bench::BareCycleWorld bare(session.world());
  sl::bench::measureFrames(state, session, [&] { return sl::bench::secondsPerStep(bare) * sl::bench::kStepsPerFrame; });
  sl::Log::setConsole(true);
}
BENCHMARK(BM_GamePlayFrame)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

}  // namespace
