#pragma once
// The run summary: the state at exit as one JSON object, so tests and tools read any state
// without a debugger.
//
//   {"scene":"GamePlay","buildIndex":2,"frames":600,"time":10.0,"timeScale":1.0,
//    "prefs":{...every stored key...},"objects":[...every live object...],"statics":{...}}
#include <string>

#include <nlohmann/json.hpp>

namespace sl {

class World;

nlohmann::ordered_json buildSummary(const World& world);
// Writes the summary to `path` ("-" for standard output). False, with a log line, on failure.
bool writeSummary(const nlohmann::ordered_json& summary, const std::string& path);

}  // namespace sl
