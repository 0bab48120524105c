#pragma once
// The countdown as the HUD shows it: minutes ":" seconds, both whole numbers without leading
// zeros ("1:29", "1:0", "0:59", "1:5", "2:0"). Minutes are floor(t / 60), seconds the floor of
// the remainder. A time below zero (the frame that runs out, and after) reads "0:0": the clock
// never shows a negative time to the player.
#include <string>

namespace sl {

std::string formatCountdown(float secondsLeft);

}  // namespace sl
