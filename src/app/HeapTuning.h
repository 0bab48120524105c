#pragma once
// How the C library's allocator serves the game: set once at start-up, before any thread runs.
//
//   tuneHeap();        // first thing in main
//   trimHeap();        // after building a scene: what the build freed goes back to the system
//
// The software rasteriser draws on a pool of threads, and glibc gives each thread that meets
// another in malloc an arena of its own; memory freed in one arena then serves no other, so the
// process grows by the per-frame data of every thread (about 4 MB on the largest level). Two
// arenas keep the main thread apart from the pool without letting the pool spread out.
namespace sl {

void tuneHeap();
void trimHeap();

}  // namespace sl
