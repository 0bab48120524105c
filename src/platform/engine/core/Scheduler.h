#pragma once
// Coroutines and delayed calls of one World. Both run after the frame's Update, in the order
// they were started; neither is ever cancelled, and both end with their owner.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class Behaviour;
class World;

class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void start(Behaviour& owner, Coroutine routine);  // runs it now up to its first wait
  void invoke(Behaviour& owner, float delay, std::function<void()> call);
  void invoke(Behaviour& owner, float delay, std::string method);  // through World::methodCaller
  void run();          // resumes due coroutines, then makes the due calls
  void dropOrphans();  // frees what belongs to removed owners (end of frame)

  std::size_t coroutineCount() const { return tasks_.size(); }  // suspended, not finished
  std::size_t callCount() const { return calls_.size(); }       // delayed calls not yet made

 private:
  struct Task {
    Coroutine::Handle root;  // outermost frame of the chain; null once finished
    Ref<Behaviour> owner;    // the chain ends when this empties
  };
  struct Call {
    Ref<Behaviour> owner;          // no call once this empties
    double due = 0.0;              // game time at which to call
    std::function<void()> call;    // a bound member, or empty for a call by name
    std::string method;            // name for World::methodCaller when `call` is empty
    bool done = false;             // made (or dropped); erased after the pass
  };
  bool due(const CoroutineWait& wait) const;
  // Resumes the chain; false once it has finished (then the frame is destroyed).
  bool resume(Coroutine::Handle root, Behaviour& owner);
  void callByName(Behaviour& owner, const std::string& method);

  World& world_;
  std::vector<Task> tasks_;  // suspended coroutines in starting order
  std::vector<Call> calls_;  // pending delayed calls in scheduling order
};

}  // namespace sl
