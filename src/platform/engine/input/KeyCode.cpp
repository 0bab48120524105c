/*
 * Translates between key codes, their names and on-screen labels. One table of name and code pairs
 * feeds two maps, each built on first use: byName() is keyed by the normalised name and byCode()
 * by the number. Several names may share a code, and the table's order decides which of them is
 * reported back. Lookups by name try a single printable character first and the map second.
 */
#include "platform/engine/input/KeyCode.h"

#include <cctype>
#include <map>
#include <vector>

namespace sl {
namespace {

struct Named {
  std::string name;
  int code;
};

// Canonical names first: keyCodeName() reports the first name listed for a code.
const std::vector<Named>& table() {
  static const std::vector<Named> kTable = [] {
    std::vector<Named> t = {
        {"None", 0}, {"Backspace", 8}, {"Tab", 9}, {"Clear", 12}, {"Return", 13}, {"Pause", 19},
        {"Escape", 27}, {"Space", 32}, {"Exclaim", 33}, {"DoubleQuote", 34}, {"Hash", 35},
        {"Dollar", 36}, {"Percent", 37}, {"Ampersand", 38}, {"Quote", 39}, {"LeftParen", 40},
        {"RightParen", 41}, {"Asterisk", 42}, {"Plus", 43}, {"Comma", 44}, {"Minus", 45},
        {"Period", 46}, {"Slash", 47}, {"Colon", 58}, {"Semicolon", 59}, {"Less", 60},
        {"Equals", 61}, {"Greater", 62}, {"Question", 63}, {"At", 64}, {"LeftBracket", 91},
        {"Backslash", 92}, {"RightBracket", 93}, {"Caret", 94}, {"Underscore", 95},
        {"BackQuote", 96}, {"LeftCurlyBracket", 123}, {"Pipe", 124}, {"RightCurlyBracket", 125},
        {"Tilde", 126}, {"Delete", 127}, {"KeypadPeriod", 266}, {"KeypadDivide", 267},
        {"KeypadMultiply", 268}, {"KeypadMinus", 269}, {"KeypadPlus", 270}, {"KeypadEnter", 271},
        {"KeypadEquals", 272}, {"UpArrow", 273}, {"DownArrow", 274}, {"RightArrow", 275},
        {"LeftArrow", 276}, {"Insert", 277}, {"Home", 278}, {"End", 279}, {"PageUp", 280},
        {"PageDown", 281}, {"Numlock", 300}, {"CapsLock", 301}, {"ScrollLock", 302},
        {"RightShift", 303}, {"LeftShift", 304}, {"RightControl", 305}, {"LeftControl", 306},
        {"RightAlt", 307}, {"LeftAlt", 308}, {"RightCommand", 309}, {"LeftCommand", 310},
        {"LeftWindows", 311}, {"RightWindows", 312}, {"AltGr", 313}, {"Help", 315}, {"Print", 316},
        {"SysReq", 317}, {"Break", 318}, {"Menu", 319},
        // The classic key strings and a few everyday spellings.
        {"Enter", 13}, {"Esc", 27}, {"Up", 273}, {"Down", 274}, {"Right", 275}, {"Left", 276},
        {"RightCtrl", 305}, {"LeftCtrl", 306}, {"RightApple", 309}, {"LeftApple", 310},
        {"RightCmd", 309}, {"LeftCmd", 310}, {"[.]", 266}, {"[/]", 267}, {"[*]", 268}, {"[-]", 269},
        {"[+]", 270}, {"[=]", 272}, {"PgUp", 280}, {"PgDown", 281}};
    // The generated names follow the literal ones, and order counts among them too: "Keypad5" is
    // added before "[5]", so code 261 is reported as "Keypad5".
    auto add = [&](std::string name, int code) { t.push_back({std::move(name), code}); };
    for (int d = 0; d < 10; ++d) add("Alpha" + std::to_string(d), 48 + d);
    // Upper-case names get the lower-case ASCII codes: "A" is 97 and "Z" is 122.
    for (int c = 0; c < 26; ++c) add(std::string(1, static_cast<char>('A' + c)), 97 + c);
    for (int d = 0; d < 10; ++d) add("Keypad" + std::to_string(d), 256 + d);
    for (int d = 0; d < 10; ++d) add("[" + std::to_string(d) + "]", 256 + d);
    // The offset is 281 because counting starts at 1: F1 is 282 and F15 is 296.
    for (int f = 1; f <= 15; ++f) add("F" + std::to_string(f), 281 + f);
    for (int m = 0; m < 7; ++m) add("Mouse" + std::to_string(m), 323 + m);
    for (int b = 0; b < 20; ++b) add("JoystickButton" + std::to_string(b), 330 + b);
    return t;
  }();
  return kTable;
}

// "Left_Ctrl", "left ctrl" and "LeftCtrl" all become "leftctrl". The cast to unsigned char is
// needed because std::tolower is undefined for negative values other than EOF.
std::string normalised(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ' ' && c != '_') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

const std::map<std::string, int>& byName() {
  static const std::map<std::string, int> kByName = [] {
    std::map<std::string, int> m;
    for (const Named& n : table()) m.emplace(normalised(n.name), n.code);
    return m;
  }();
  return kByName;
}

const std::map<int, std::string>& byCode() {
  static const std::map<int, std::string> kByCode = [] {
    std::map<int, std::string> m;
    // emplace() keeps an existing entry, so the first name listed wins: 13 stays "Return" although
    // "Enter" follows. Reordering the table would change what keyCodeName() returns.
    for (const Named& n : table()) m.emplace(n.code, n.name);
    return m;
  }();
  return kByCode;
}

}  // namespace

std::optional<int> keyCodeFromName(std::string_view name) {
  // A single printable character is its own code (letters in lower case): "a", "2", "/".
  if (name.size() == 1 && name[0] > 32 && name[0] < 127) {
    // "A" and "a" both give 97. "2" gives 50, the key in the number row; the keypad key is "[2]",
    // 258.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return static_cast<int>(c);
  }
  const std::string key = normalised(name);
  // Names made up only of spaces and underscores, such as "__", end here, as does an empty one; a
  // lone "_" was already answered above as 95.
  if (key.empty()) return std::nullopt;
  if (auto it = byName().find(key); it != byName().end()) return it->second;
  return std::nullopt;
}

std::string keyCodeName(int code) {
  if (auto it = byCode().find(code); it != byCode().end()) return it->second;
  return std::to_string(code);
}

std::string keyDisplayName(int code) {
  if (code == toInt(KeyCode::Escape)) return "Esc";
  // The bounds leave out Space (32) and Delete (127), which are shown by name instead.
  if (code > 32 && code < 127) {  // printable characters show as themselves, letters upper case
    const char c = static_cast<char>(code);
    return std::string(1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  // Enum names split into words: "RightShift" -> "Right Shift", "Keypad5" -> "Keypad 5".
  const std::string name = keyCodeName(code);
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
    const char prev = i > 0 ? name[i - 1] : ' ';
    // A space goes before each capital and before the first digit of a number, so
    // "JoystickButton12" becomes "Joystick Button 12". A code without a name, such as 320, stays
    // "320".
    if (i > 0 && (upper || (digit && !(prev >= '0' && prev <= '9')))) out += ' ';
    out += c;
  }
  return out;
}

// Stricter than a range check: 314 and 320 to 322 lie below kKeyCodeLimit but have no table entry,
// so they give false.
bool isKeyCode(int code) { return byCode().count(code) > 0; }

}  // namespace sl
