/*
 * Puts JSON values into words for messages and turns floats into JSON numbers that print briefly;
 * the two functions share no state.
 */
#include "platform/engine/scene/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace sl {

std::string describeJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string: {
      std::string s = value.get_ref<const std::string&>();
      if (s.size() > 40) s = s.substr(0, 37) + "...";
      return "string " + nlohmann::json(s).dump();
    }
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "number " + value.dump();
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "boolean true" : "boolean false";
    case nlohmann::json::value_t::array:
      return "array of " + std::to_string(value.size());
    case nlohmann::json::value_t::object:
      return "object";
    case nlohmann::json::value_t::null:
      return "null";
    default:
      return value.type_name();
  }
}

nlohmann::json floatToJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  // to_chars writes no terminator and strtod needs one, so a byte is kept back for it. Going
  // through text matters: 0.1f becomes "0.1" and prints as 0.1, where a direct conversion to
  // double would print 0.10000000149011612.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf - 1, value);  // shortest round-trip form
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

}  // namespace sl
