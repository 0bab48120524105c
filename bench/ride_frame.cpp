// One headless frame of "GamePlay" on each level with the rider bot riding Cycle0, against the
// physics floor: the same Bullet world stepped bare (the level's static colliders and triggers,
// the cycle's body with its trigger, and two downward wheel rays holding it up on springs), with
// nothing of ours around it. Each level's line carries both figures and their ratio.
//
//   build/default/bench/bench_ride_frame --benchmark_min_time=2
//
// A 60 fps frame holds on average 50/60 of a 0.02 s physics step, so the floor per frame is the
// bare step's cost times 5/6. The ride is measured over its first 50 s (3000 frames after the
// start fade), which every level's ride takes longer than, so no frame of the finish panel counts.
// The cycle's pose and velocities after each of those steps are recorded, and the bare cycle is
// put in each recorded state before its step: it meets the same track objects, pairs and contacts
// as the ridden one, without anything of ours deciding where it goes.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "app/GameSession.h"
#include "common/GamePlayRun.h"
#include "common/PhysicsFloor.h"
#include "cycle/bot/RiderBot.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/services/log/Log.h"

namespace {

using sl::bench::bt;

void BM_RideFrame(benchmark::State& state) {
  sl::Log::setConsole(false);
  sl::GameSession session(sl::bench::gamePlayRun(static_cast<int>(state.range(0))));
  if (!session.start()) {
    state.SkipWithError(session.error().c_str());
    return;
  }
  session.runSeconds(4);  // past the start fade: the bot has the cycle rolling
  sl::bench::BareCycleWorld bare(session.world());
  sl::Rigidbody* body = session.world().FindWithTag("Player")->getComponent<sl::Rigidbody>();
  auto stepped = [&, last = body->position()]() mutable {  // a frame without a step leaves the pose
    const sl::Vector3 p = body->position();
    if (p.exactlyEquals(last)) return;
    last = p;
    bare.record({btTransform(bt(body->rotation()), bt(p)), bt(body->velocity()), bt(body->angularVelocity())});
  };
  sl::bench::measureFrames(
      state, session, [&] { return sl::bench::secondsPerStep(bare) * sl::bench::kStepsPerFrame; }, stepped);
  if (auto* bot = session.world().FindObjectOfType<sl::RiderBot>()) state.counters["bot_m"] = bot->progress;  // ridden so far
  sl::Log::setConsole(true);
}
BENCHMARK(BM_RideFrame)->DenseRange(0, 9)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
