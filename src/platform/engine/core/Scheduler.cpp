/*
 * Keeps two lists, suspended coroutines and delayed calls, and in each run advances the entries
 * whose time has come. start runs a coroutine at once and lists it only if it suspends.
 * beginCoroutineWait records what the chain waits for, due compares that with the world's clock,
 * and resume continues it. Finished entries are marked during the pass and erased after it, so
 * indices stay valid while user code runs.
 */
#include "platform/engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {
// Waits end when the clock is within this of their end, so that 180 frames of 1/60 s make
// exactly 3 s despite rounding in the sum.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// The wait goes into the root's promise, whichever frame of the chain p belongs to, because due is
// given the root's wait. A scaled wait of 3 s begun at game time 10 gets until = 13.
void beginCoroutineWait(Coroutine::promise_type& p, CoroutineWait::Kind kind, double seconds) {
  Coroutine::promise_type& root = *p.root;
  CoroutineWait& wait = root.wait;
  wait.kind = kind;
  wait.until = 0.0;
  wait.frame = 0;
  if (!root.world) return;
  const TimeState& t = root.world->time();
  wait.frame = t.frameCount;
  if (kind == CoroutineWait::Kind::Scaled) wait.until = t.time + seconds;
  if (kind == CoroutineWait::Kind::Realtime) wait.until = t.unscaledTime + seconds;
}

Scheduler::~Scheduler() {
  // start released these frames from their Coroutine, so the scheduler must destroy them.
  for (Task& t : tasks_)
    if (t.root) t.root.destroy();
}

void Scheduler::start(Behaviour& owner, Coroutine routine) {
  Coroutine::Handle root = routine.release();
  if (!root) return;
  // Needed before the first resume: a wait begun there reads the clock through the world.
  root.promise().world = &world_;
  root.promise().leaf = root;
  if (resume(root, owner)) tasks_.push_back({root, Ref<Behaviour>(&owner)});
}

bool Scheduler::resume(Coroutine::Handle root, Behaviour& owner) {
  Coroutine::promise_type& p = root.promise();
  p.wait.kind = CoroutineWait::Kind::None;
  p.leaf.resume();
  if (!root.done()) return true;
  // The stored exception lives in the promise, inside the frame, so it must be reported before
  // destroy.
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      Log::error("coroutine on \"" + owner.gameObject().path() + "\" stopped: " + e.what());
    } catch (...) {
      Log::error("coroutine on \"" + owner.gameObject().path() + "\" stopped by an unknown exception");
    }
  }
  root.destroy();
  return false;
}

bool Scheduler::due(const CoroutineWait& wait) const {
  const TimeState& t = world_.time();
  // A zero-second wait begun in frame 7 has already reached its time, yet this test holds it until
  // frame 8.
  if (t.frameCount <= wait.frame) return false;  // every wait lasts into a later frame
  switch (wait.kind) {
    case CoroutineWait::Kind::Scaled: return t.time + kTimeSlack >= wait.until;
    case CoroutineWait::Kind::Realtime: return t.unscaledTime + kTimeSlack >= wait.until;
    case CoroutineWait::Kind::NextFrame: return true;
    case CoroutineWait::Kind::None: return true;
  }
  return true;
}

// There is no frame test as for coroutines: a zero delay requested before run is called in that
// same frame.
void Scheduler::invoke(Behaviour& owner, float delay, std::function<void()> call) {
  calls_.push_back({Ref<Behaviour>(&owner), world_.time().time + delay, std::move(call), {}, false});
}

void Scheduler::invoke(Behaviour& owner, float delay, std::string method) {
  calls_.push_back({Ref<Behaviour>(&owner), world_.time().time + delay, {}, std::move(method), false});
}

void Scheduler::run() {
  // Coroutines and calls started during the pass wait for the next frame (indices past n).
  bool finished = false;
  for (std::size_t i = 0, n = tasks_.size(); i < n; ++i) {
    // Taken by value and reached by index, since the resumed code may call start and make the
    // vector reallocate.
    const Coroutine::Handle root = tasks_[i].root;
    Behaviour* owner = tasks_[i].owner.get();
    if (!root || !owner || owner->isDestroyed() || !due(root.promise().wait)) continue;
    if (!resume(root, *owner)) {
      tasks_[i].root = {};  // index i still names this task: the vector only grew meanwhile
      finished = true;
    }
  }
  if (finished) std::erase_if(tasks_, [](const Task& t) { return !t.root; });

  const double now = world_.time().time;
  bool called = false;
  for (std::size_t i = 0, n = calls_.size(); i < n; ++i) {
    if (calls_[i].done || calls_[i].due > now + kTimeSlack) continue;
    Behaviour* owner = calls_[i].owner.get();
    if (!owner || owner->isDestroyed()) continue;  // dropped with the owner at its removal
    // Marked, and the function moved out, before calling: the callee may invoke again and
    // reallocate calls_, which would otherwise relocate the function while it runs.
    calls_[i].done = true;
    called = true;
    std::function<void()> call = std::move(calls_[i].call);
    const std::string method = calls_[i].method;
    if (call) {
      try {
        call();
      } catch (const std::exception& e) {
        Log::error("Invoke on \"" + owner->gameObject().path() + "\" threw: " + e.what());
      }
    } else {
      callByName(*owner, method);
    }
  }
  if (called) std::erase_if(calls_, [](const Call& c) { return c.done; });
}

void Scheduler::callByName(Behaviour& owner, const std::string& method) {
  const std::string where = "Invoke(\"" + method + "\") on \"" + owner.gameObject().path() + "\"";
  if (!world_.methodCaller) {
    Log::error(where + ": no method caller installed");
    return;
  }
  // The entry is already marked done, so an unknown name or a std::exception is logged and not
  // retried.
  try {
    if (!world_.methodCaller(owner, method)) Log::error(where + ": no such method on the component");
  } catch (const std::exception& e) {
    Log::error(where + " threw: " + e.what());
  }
}

void Scheduler::dropOrphans() {
  std::erase_if(tasks_, [](Task& t) {
    if (t.owner) return false;
    // Erasing a Task drops only its handle, so the frame is destroyed here. That is allowed only
    // while it is suspended: a coroutine must not cause its own removal through this call.
    if (t.root) t.root.destroy();
    return true;
  });
  std::erase_if(calls_, [](const Call& c) { return !c.owner; });
}

}  // namespace sl
