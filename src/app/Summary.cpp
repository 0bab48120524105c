/*
 * Gathers the state of a world, the stored preferences and the registered statics into one ordered
 * JSON object, then writes it as a single line of text. buildSummary reads the live world, so it
 * has to run while the scene and its objects still exist. writeSummary needs just the finished
 * JSON and a path, and reports failure by its result and a log line.
 */
#include "app/Summary.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/FloatText.h"
#include "platform/engine/scene/StateDump.h"
#include "platform/engine/scene/StaticsRegistry.h"
#include "platform/engine/scene/TypeRegistry.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"

namespace sl {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A float as its shortest text, kept a number.
json shortest(float value) { return json::parse(formatFloat(value), nullptr, false); }

ordered_json shortest(const Vector3& v) {
  return ordered_json::array({shortest(v.x), shortest(v.y), shortest(v.z)});
}

// The dump in the documented key order: path, active, tag, position, rotation, scale,
// components; type, enabled, fields. The pose is the world position, the world rotation as Euler
// degrees in [0, 360) and the local scale, so poses and camera placements read without a debugger.
ordered_json orderedObjects(const World& world) {
  // nlohmann's plain json sorts its keys by name while ordered_json keeps the order of insertion,
  // so each object is copied key by key and the order of the assignments below is the order in the
  // output.
  ordered_json out = ordered_json::array();
  const TypeRegistry& registry = TypeRegistry::global();
  for (const GameObject* go : world.allObjects()) {
    if (go->isDestroyed()) continue;
    // Reading a missing key from a const json is undefined, so dumpObject must supply each key
    // looked up below, for the object and for its components.
    const json o = dumpObject(*go, registry);
    const Transform& t = go->transform();
    ordered_json object;
    object["path"] = o["path"];
    object["active"] = o["active"];
    object["tag"] = o["tag"];
    object["position"] = shortest(t.position());
    object["rotation"] = shortest(t.eulerAngles());
    object["scale"] = shortest(t.localScale());
    ordered_json components = ordered_json::array();
    for (const json& c : o["components"]) {
      ordered_json component;
      component["type"] = c["type"];
      component["enabled"] = c["enabled"];
      // The fields come out of a plain json, so within this value they stay sorted by name.
      component["fields"] = c["fields"];
      components.push_back(std::move(component));
    }
    object["components"] = std::move(components);
    out.push_back(std::move(object));
  }
  return out;
}

}  // namespace

ordered_json buildSummary(const World& world) {
  const TimeState& t = world.time();
  ordered_json summary = ordered_json::object();
  // The cast is there just to reach sceneManager(); the active scene's name and build index are
  // read and nothing is changed.
  auto& scenes = const_cast<World&>(world).sceneManager();
  summary["scene"] = scenes.active().name;
  summary["buildIndex"] = scenes.active().buildIndex;
  summary["frames"] = t.frameCount;
  // Narrowing to float first drops the tiny error a double can carry: 9.999999999999 is written as
  // 10.
  summary["time"] = shortest(static_cast<float>(t.unscaledTime));
  summary["timeScale"] = shortest(t.timeScale);
  ordered_json prefs = ordered_json::object();
  for (const auto& [key, value] : PlayerPrefs::all()) prefs[key] = value;
  summary["prefs"] = prefs;
  summary["objects"] = orderedObjects(world);
  summary["statics"] = StaticsRegistry::dump();
  return summary;
}

bool writeSummary(const ordered_json& summary, const std::string& path) {
  // An indent of -1 keeps everything on one line. The replace handler puts U+FFFD in place of
  // invalid UTF-8, where the default handler would throw and lose the summary over one bad string.
  std::string text = summary.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  text += '\n';
  if (path == "-") {
    // fwrite may do no more than fill the buffer, so the flush is part of the test; after a short
    // write it is skipped.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!written) Log::error(fmt::format("cannot write the summary to standard output: {}", std::strerror(errno)));
    return written;
  }
  // Opening truncates, so an earlier summary at this path is gone even if the write below fails.
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    Log::error(fmt::format("cannot write the summary to {}: {}", path, std::strerror(errno)));
    return false;
  }
  out << text;
  out.close();  // a full disk often shows only when the buffer goes out
  // Stream errors stick, so this one test covers both the write and the close.
  if (!out) {
    Log::error(fmt::format("cannot write the summary to {}: {}", path, std::strerror(errno)));
    return false;
  }
  return true;
}

}  // namespace sl
