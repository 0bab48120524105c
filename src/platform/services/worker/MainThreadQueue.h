#pragma once
// MainThreadQueue: where the services' workers leave the parts of their completions that touch
// game state. Anyone may post; the frame loop drains it on the main thread after the frame's
// updates (an engine system of the program), in the order posted.
//
//   MainThreadQueue::post([ref] { if (ref) ref->onLoaded(); });   // from the worker
//   MainThreadQueue::drain();                                     // main thread, once a frame
#include <cstddef>
#include <functional>

namespace sl {

class MainThreadQueue {
 public:
  static void post(std::function<void()> work);
  // Runs what was posted before the call; work posted meanwhile waits for the next drain. An
  // exception of one piece of work is logged and the rest still run. Returns how many ran.
  static std::size_t drain();
  static std::size_t pending();
  static void clear();  // drops everything waiting (a session ends; tests)
};

}  // namespace sl
