#pragma once
// One finger (or scripted pointer) on the screen, as Input::GetTouch reports it for a frame.
#include <optional>
#include <string_view>

#include "platform/engine/math/Math.h"

namespace sl {

enum class TouchPhase {
  Began,       // went down this frame
  Moved,       // held, and moved since the last frame
  Stationary,  // held, not moved
  Ended,       // lifted this frame (reported for this one frame, then gone)
  Canceled,    // taken away by the system (focus lost); reported once like Ended
};

enum class PointerPhase { Down, Move, Up, Cancel };  // what an input source reports

struct Touch {
  int fingerId = 0;          // stable while the finger is down; the lowest free id is reused
  Vector2 position;          // pixels from the lower left corner of the screen
  Vector2 deltaPosition;     // position change since the last frame (0 in the Began frame)
  float deltaTime = 0;       // seconds since the last frame
  int tapCount = 1;          // always 1: taps are not counted
  TouchPhase phase = TouchPhase::Began;
};

const char* toString(TouchPhase phase);  // "Began", "Moved", ...
// "down", "move", "up", "cancel" (as input scripts write them); empty for anything else.
std::optional<PointerPhase> pointerPhaseFromName(std::string_view name);

}  // namespace sl
