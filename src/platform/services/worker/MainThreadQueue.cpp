/*
 * Holds callbacks from other threads in one mutex-guarded list until the draining thread takes the
 * whole list and runs it in order.
 */
#include "platform/services/worker/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "platform/services/log/Log.h"

namespace sl {
namespace {

std::mutex gMutex;
std::vector<std::function<void()>> gWork;

}  // namespace

void MainThreadQueue::post(std::function<void()> work) {
  std::lock_guard lock(gMutex);
  gWork.push_back(std::move(work));
}

std::size_t MainThreadQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(gMutex);
    // Swapping under the lock and running outside it lets a callback post again without
    // deadlocking on gMutex; its new work lands in the emptied list.
    batch.swap(gWork);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::error(std::string("a service completion failed on the main thread: ") + e.what());
    }
  }
  return batch.size();
}

std::size_t MainThreadQueue::pending() {
  std::lock_guard lock(gMutex);
  return gWork.size();
}

void MainThreadQueue::clear() {
  std::lock_guard lock(gMutex);
  gWork.clear();
}

}  // namespace sl
