#pragma once
// Key codes in the classic engine numbering that game code and input scripts use: printable keys
// are their ASCII code (Space 32, Slash 47, '2' = Alpha2 50, letters 'a'..'z' 97-122), the rest
// sit above 255 (arrows 273-276, F1 282, Right Shift 303, Left Control 306, Left Alt 308, mouse
// buttons 323-329, gamepad buttons 330-349).
#include <optional>
#include <string>
#include <string_view>

namespace sl {

enum class KeyCode : int {
  None = 0,
  Backspace = 8, Tab = 9, Clear = 12, Return = 13, Pause = 19, Escape = 27, Space = 32,
  Exclaim = 33, DoubleQuote = 34, Hash = 35, Dollar = 36, Percent = 37, Ampersand = 38, Quote = 39,
  LeftParen = 40, RightParen = 41, Asterisk = 42, Plus = 43, Comma = 44, Minus = 45, Period = 46,
  Slash = 47,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Colon = 58, Semicolon = 59, Less = 60, Equals = 61, Greater = 62, Question = 63, At = 64,
  LeftBracket = 91, Backslash = 92, RightBracket = 93, Caret = 94, Underscore = 95, BackQuote = 96,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  LeftCurlyBracket = 123, Pipe = 124, RightCurlyBracket = 125, Tilde = 126, Delete = 127,
  Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod = 266, KeypadDivide = 267, KeypadMultiply = 268, KeypadMinus = 269, KeypadPlus = 270,
  KeypadEnter = 271, KeypadEquals = 272,
  UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
  Insert = 277, Home = 278, End = 279, PageUp = 280, PageDown = 281,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
  Numlock = 300, CapsLock = 301, ScrollLock = 302,
  RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
  RightCommand = 309, LeftCommand = 310, LeftWindows = 311, RightWindows = 312, AltGr = 313,
  Help = 315, Print = 316, SysReq = 317, Break = 318, Menu = 319,
  Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
  JoystickButton0 = 330, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
  JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
  JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
};

constexpr int kKeyCodeLimit = 350;  // every valid code is below this
constexpr int toInt(KeyCode k) { return static_cast<int>(k); }

// The code for a key name, case-insensitive, spaces and underscores ignored: the enum names
// ("Space", "LeftControl", "RightShift", "Alpha2", "A"), a single character ("a", "2", "/"),
// and the classic key strings ("left ctrl", "right shift", "up", "[2]", "mouse 0", "f1").
// Empty for an unknown name.
std::optional<int> keyCodeFromName(std::string_view name);
// The enum name of a code ("Space", "Alpha2"), or the number as text when it has none.
std::string keyCodeName(int code);
// The key as a player reads it on screen: "Space", "N", "2", "Right Shift", "Esc", "/".
std::string keyDisplayName(int code);
bool isKeyCode(int code);  // a code some key has

}  // namespace sl
