/*
 * Converts an SDL keycode into the integer key code the engine uses. Codes 1 to 127 are answered
 * by value and the others by a fixed table. A key found in neither gives 0, which the SDL event
 * handler takes as nothing to press or release.
 */
#include "platform/engine/input/SdlKeyMap.h"

#include <unordered_map>

#include "platform/engine/input/KeyCode.h"

namespace sl {

int keyCodeFromSdl(SDL_Keycode key) {
  // This range also covers control characters such as Return (13) and Escape (27), so they need no
  // table entry. SDLK_UNKNOWN is 0 and falls through to the table, where it finds nothing.
  if (key > 0 && key < 128) {  // ASCII: the same number, letters already lower case
    // Folds upper case so that a letter has one code: 'A' (65) becomes 'a' (97).
    if (key >= 'A' && key <= 'Z') return key - 'A' + 'a';
    return key;
  }
  // Built once, on the first call. SDL sets a high bit in the keycodes of these keys, so none of
  // them can fall into the range handled above. Keypad keys keep codes apart from the main digits,
  // and SDLK_MENU and SDLK_APPLICATION share one code.
  static const std::unordered_map<SDL_Keycode, KeyCode> kTable = {
      {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
      {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_INSERT, KeyCode::Insert}, {SDLK_HOME, KeyCode::Home},
      {SDLK_END, KeyCode::End}, {SDLK_PAGEUP, KeyCode::PageUp}, {SDLK_PAGEDOWN, KeyCode::PageDown},
      {SDLK_F1, KeyCode::F1}, {SDLK_F2, KeyCode::F2}, {SDLK_F3, KeyCode::F3}, {SDLK_F4, KeyCode::F4},
      {SDLK_F5, KeyCode::F5}, {SDLK_F6, KeyCode::F6}, {SDLK_F7, KeyCode::F7}, {SDLK_F8, KeyCode::F8},
      {SDLK_F9, KeyCode::F9}, {SDLK_F10, KeyCode::F10}, {SDLK_F11, KeyCode::F11}, {SDLK_F12, KeyCode::F12},
      {SDLK_F13, KeyCode::F13}, {SDLK_F14, KeyCode::F14}, {SDLK_F15, KeyCode::F15},
      {SDLK_NUMLOCKCLEAR, KeyCode::Numlock}, {SDLK_CAPSLOCK, KeyCode::CapsLock},
      {SDLK_SCROLLLOCK, KeyCode::ScrollLock}, {SDLK_RSHIFT, KeyCode::RightShift},
      {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RCTRL, KeyCode::RightControl},
      {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RALT, KeyCode::RightAlt}, {SDLK_LALT, KeyCode::LeftAlt},
      {SDLK_RGUI, KeyCode::RightCommand}, {SDLK_LGUI, KeyCode::LeftCommand}, {SDLK_MODE, KeyCode::AltGr},
      {SDLK_HELP, KeyCode::Help}, {SDLK_PRINTSCREEN, KeyCode::Print}, {SDLK_SYSREQ, KeyCode::SysReq},
      {SDLK_PAUSE, KeyCode::Pause}, {SDLK_MENU, KeyCode::Menu}, {SDLK_APPLICATION, KeyCode::Menu},
      {SDLK_CLEAR, KeyCode::Clear}, {SDLK_KP_0, KeyCode::Keypad0}, {SDLK_KP_1, KeyCode::Keypad1},
      {SDLK_KP_2, KeyCode::Keypad2}, {SDLK_KP_3, KeyCode::Keypad3}, {SDLK_KP_4, KeyCode::Keypad4},
      {SDLK_KP_5, KeyCode::Keypad5}, {SDLK_KP_6, KeyCode::Keypad6}, {SDLK_KP_7, KeyCode::Keypad7},
      {SDLK_KP_8, KeyCode::Keypad8}, {SDLK_KP_9, KeyCode::Keypad9}, {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
      {SDLK_KP_DIVIDE, KeyCode::KeypadDivide}, {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
      {SDLK_KP_MINUS, KeyCode::KeypadMinus}, {SDLK_KP_PLUS, KeyCode::KeypadPlus},
      {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_KP_EQUALS, KeyCode::KeypadEquals}};
  // A miss is an ordinary result: a non-ASCII letter key such as 233 ends up here and returns 0.
  if (auto it = kTable.find(key); it != kTable.end()) return toInt(it->second);
  return 0;
}

}  // namespace sl
