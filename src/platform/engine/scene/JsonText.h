#pragma once
// Small helpers shared by the codecs, the loader and the state dump.
#include <string>

#include <nlohmann/json.hpp>

namespace sl {

// What a JSON value is, for error messages: `string "big"`, `number 2.5`, `array of 2`, `null`.
std::string describeJson(const nlohmann::json& value);

// A float as a JSON number that prints as the float's shortest round-trip text: 79.98f is kept
// as the double nearest to 79.98 (not 79.9800033569336), so dumps read like the data. NaN and
// infinities have no JSON form and become null.
nlohmann::json floatToJson(float value);

}  // namespace sl
