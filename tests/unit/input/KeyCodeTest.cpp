/*
 * Pins the numeric key codes from four sides: parsing names, writing canonical names, writing
 * display names and translating SDL keys. Each test walks its own table and shares no state with
 * the others. Space is 32 and the up arrow 273 in all four, so a change to the numbering shows up
 * in each of them.
 */
#include <gtest/gtest.h>

#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/SdlKeyMap.h"

namespace sl {
namespace {

TEST(KeyCode, NamesParseToClassicCodes) {
  const std::pair<const char*, int> cases[] = {
      {"Space", 32},        {"space", 32},         {"Alpha2", 50},       {"2", 50},
      {"A", 97},            {"a", 97},             {"Slash", 47},        {"/", 47},
      {"Return", 13},       {"Escape", 27},        {"UpArrow", 273},     {"up", 273},
      {"LeftArrow", 276},   {"RightShift", 303},   {"right shift", 303}, {"LeftShift", 304},
      {"RightControl", 305}, {"LeftControl", 306}, {"left ctrl", 306},   {"Left_Control", 306},
      {"RightAlt", 307},    {"LeftAlt", 308},      {"F1", 282},          {"f12", 293},
      {"Keypad5", 261},     {"[5]", 261},          {"Mouse0", 323},      {"mouse 1", 324},
      {"JoystickButton3", 333}, {"N", 110},        {"m", 109},
  };
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(name);
    // Checked first because dereferencing an empty optional is undefined; an unknown name ends the
    // test here.
    ASSERT_TRUE(keyCodeFromName(name).has_value());
    EXPECT_EQ(*keyCodeFromName(name), code);
  }
  // Near misses must give no value at all: Alpha2 parses but Alpha10 does not.
  for (const char* bad : {"", "Spacebar", "Alpha10", "F16", " "}) EXPECT_FALSE(keyCodeFromName(bad)) << bad;
}

TEST(KeyCode, CanonicalNamesRoundTrip) {
  for (int code : {32, 47, 50, 97, 122, 273, 303, 306, 308, 323, 349}) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(isKeyCode(code));
    EXPECT_EQ(*keyCodeFromName(keyCodeName(code)), code);
  }
  // Several spellings parse to 306, but only this one is written back.
  EXPECT_EQ(keyCodeName(306), "LeftControl");
  EXPECT_EQ(keyCodeName(50), "Alpha2");
  // A code without a name comes back as its digits.
  EXPECT_EQ(keyCodeName(999), "999");
}

// What a player reads on a control's key hint: characters as themselves (letters upper case),
// names split into words, Escape short.
TEST(KeyCode, DisplayNamesReadAsOnTheKeyboard) {
  // Code 50 reads "2" here, while its canonical name is "Alpha2".
  const std::pair<int, const char*> cases[] = {
      {32, "Space"}, {'n', "N"}, {'x', "X"}, {50, "2"}, {47, "/"}, {27, "Esc"},
      {303, "Right Shift"}, {306, "Left Control"}, {273, "Up Arrow"}, {13, "Return"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(keyDisplayName(code), name) << code;
}

TEST(KeyCode, SdlKeysMapToClassicCodes) {
  // The last row shows that an SDL key without a counterpart gives 0.
  const std::pair<SDL_Keycode, int> cases[] = {
      {SDLK_SPACE, 32}, {SDLK_2, 50},       {SDLK_f, 102},      {SDLK_SLASH, 47},    {SDLK_RETURN, 13},
      {SDLK_UP, 273},   {SDLK_LEFT, 276},   {SDLK_RSHIFT, 303}, {SDLK_LCTRL, 306},   {SDLK_LALT, 308},
      {SDLK_F1, 282},   {SDLK_KP_0, 256},   {SDLK_KP_9, 265},   {SDLK_AUDIOPLAY, 0},
  };
  for (const auto& [sdl, code] : cases) EXPECT_EQ(keyCodeFromSdl(sdl), code) << SDL_GetKeyName(sdl);
}

}  // namespace
}  // namespace sl
