#pragma once
// SDL key symbols to the classic key codes (KeyCode.h). Printable keys are their unshifted
// character in both numberings; the rest go through a table.
#include <SDL.h>

namespace sl {

int keyCodeFromSdl(SDL_Keycode key);  // 0 for keys the classic numbering has no code for

}  // namespace sl
