#pragma once
// What winning a level writes to the stored progress: 500 more coins every time, and the next
// level unlocked when the won level was the highest open one. Only the modes the menu offers
// (0, 1, 2) unlock; any other stored mode just pays.
namespace sl {

class LevelReward {
 public:
  static constexpr int kCoins = 500;  // paid for every win, replays included
  static constexpr int kModes = 3;    // modes 0..kModes-1 take part in unlocking

  // Pays and unlocks for a win of `level` in `mode`. Returns true when the mode is one of the
  // menu's (the caller clears GameManager::lvlwin then).
  static bool apply(int mode, int level);
};

}  // namespace sl
