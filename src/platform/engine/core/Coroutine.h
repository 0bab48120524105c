#pragma once
// Timed routines as C++20 coroutines. A member function returning sl::Coroutine is started with
// Behaviour::StartCoroutine and runs at once up to its first wait; afterwards the World resumes
// it after the frame's Update when its wait is over. It is never cancelled: it ends when its
// body returns or when its owner is destroyed (its frame is then dropped unresumed).
//
//   sl::Coroutine GameManager::ReleaseCycle() {
//     co_await WaitForSeconds{0.2f};          // scaled game time (stops while timeScale is 0)
//     co_await WaitForSecondsRealtime{0.3f};  // unscaled time
//     co_await NextFrame{};                   // the next frame
//     co_await FadeOut();                     // another sl::Coroutine, run to its end
//   }
//
// Every wait lasts at least until the next frame.
#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace sl {

class World;

// What a suspended coroutine waits for. Kept in the outermost coroutine of a chain.
struct CoroutineWait {
  enum class Kind { None, Scaled, Realtime, NextFrame };
  Kind kind = Kind::None;  // None: not waiting (running or finished)
  double until = 0.0;      // game time (Scaled) or unscaled time (Realtime) to wake at
  long frame = 0;          // frame of the suspension; waking needs a later frame
};

class [[nodiscard]] Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    promise_type* root = this;        // outermost coroutine of the chain (this when started)
    World* world = nullptr;           // set on the root by StartCoroutine
    std::coroutine_handle<> leaf;     // root only: innermost running coroutine, resumed next
    std::coroutine_handle<> parent;   // nested only: the coroutine awaiting this one
    CoroutineWait wait;               // root only: what the chain waits for
    std::exception_ptr error;         // an exception that escaped the body

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Coroutine() = default;
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Coroutine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }  // the scheduler takes the frame

  // co_await on another coroutine runs it to its end inside this one.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> outer) noexcept {
      promise_type& c = child.promise();
      c.parent = outer;
      c.root = outer.promise().root;
      c.root->leaf = child;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

 private:
  explicit Coroutine(Handle h) : handle_(h) {}
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;  // owned frame, null once moved or handed to the scheduler
};

// Marks the chain's wait from the World's clock at the moment of suspension.
void beginCoroutineWait(Coroutine::promise_type& p, CoroutineWait::Kind kind, double seconds);

// Waits `seconds` of scaled game time.
struct WaitForSeconds {
  float seconds = 0.0f;  // scaled seconds to wait
  template <class N>
    requires std::is_arithmetic_v<N>
  WaitForSeconds(N s) : seconds(static_cast<float>(s)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) noexcept {
    beginCoroutineWait(h.promise(), CoroutineWait::Kind::Scaled, seconds);
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time: unaffected by timeScale (0 included).
struct WaitForSecondsRealtime {
  float seconds = 0.0f;  // unscaled seconds to wait
  template <class N>
    requires std::is_arithmetic_v<N>
  WaitForSecondsRealtime(N s) : seconds(static_cast<float>(s)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) noexcept {
    beginCoroutineWait(h.promise(), CoroutineWait::Kind::Realtime, seconds);
  }
  void await_resume() const noexcept {}
};

// Waits until the next frame's coroutine pass (after that frame's Update).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) noexcept {
    beginCoroutineWait(h.promise(), CoroutineWait::Kind::NextFrame, 0.0);
  }
  void await_resume() const noexcept {}
};

inline std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    p.root->leaf = p.parent;
    return p.parent;  // the awaiting coroutine continues; it owns and later frees this frame
  }
  p.wait.kind = CoroutineWait::Kind::None;
  return std::noop_coroutine();
}

}  // namespace sl
