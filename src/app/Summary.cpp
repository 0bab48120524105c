#include "app/Summary.h"

#include <cstdio>
#include <fstream>

#include "platform/engine/core/World.h"
#include "platform/engine/math/FloatText.h"
#include "platform/engine/scene/StateDump.h"
#include "platform/engine/scene/StaticsRegistry.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"

namespace sl {

using nlohmann::json;

namespace {
// A float as its shortest text, kept a number: 10 stays 10.0 in spirit but prints as 10.
json shortest(float value) { return json::parse(formatFloat(value), nullptr, false); }
}  // namespace

json buildSummary(const World& world) {
  const TimeState& t = world.time();
  json summary = json::object();
  auto& scenes = const_cast<World&>(world).sceneManager();
  summary["scene"] = scenes.active().name;
  summary["buildIndex"] = scenes.active().buildIndex;
  summary["frames"] = t.frameCount;
  summary["time"] = shortest(static_cast<float>(t.unscaledTime + t.unscaledDeltaTime));
  summary["timeScale"] = shortest(t.timeScale);
  json prefs = json::object();
  for (const auto& [key, value] : PlayerPrefs::all()) prefs[key] = value;
  summary["prefs"] = prefs;
  summary["objects"] = dumpObjects(world);
  summary["statics"] = StaticsRegistry::dump();
  return summary;
}

bool writeSummary(const json& summary, const std::string& path) {
  std::string text = summary.dump(-1, ' ', false, json::error_handler_t::replace);
  if (path == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return true;
  }
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    Log::error("cannot write the summary to " + path);
    return false;
  }
  out << text << '\n';
  return static_cast<bool>(out);
}

}  // namespace sl
