#pragma once
// SL_ASSERT: a programmer's mistake stops the program at once, naming itself.
//
//   SL_ASSERT(!inTick_, "World::tick re-entered from inside a frame");
//
// For what only a bug can cause (a dead physics id, an empty Ref followed, the frame loop
// re-entered), never for bad data: a scene, a script or a stored value that is wrong gets a clear
// message and a fallback instead. On in every build of ours (debug, tests, sanitizers, the
// default RelWithDebInfo); a release build may turn it off with -DSL_ASSERTS=OFF, which compiles
// the condition out.
namespace sl {

[[noreturn]] void assertFailed(const char* condition, const char* what, const char* file, int line);

}  // namespace sl

#if defined(SL_NO_ASSERTS)
#define SL_ASSERT(condition, what) ((void)0)
#else
#define SL_ASSERT(condition, what) \
  ((condition) ? (void)0 : ::sl::assertFailed(#condition, what, __FILE__, __LINE__))
#endif
