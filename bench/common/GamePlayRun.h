#pragma once
// The run every game bench starts from: "GamePlay" on one level with Cycle0, this checkout's
// assets and an in-memory store, headless, with the rider bot riding unless told otherwise.
#include <string>

#include "app/RunOptions.h"

namespace sl::bench {

inline RunOptions gamePlayRun(int level, bool bot = true) {
  RunOptions o;
  o.headless = true;
  o.scene = "GamePlay";
  o.inMemoryPrefs = true;
  o.bot = bot;
  o.assetsDir = std::string(SL_SOURCE_DIR) + "/assets";
  o.prefs = {{"selectedlevel", level}, {"selectedcycle", 0}};
  return o;
}

}  // namespace sl::bench
