#include "gameplay/LevelReward.h"

#include "platform/services/prefs/PlayerPrefs.h"

namespace sl {

bool LevelReward::apply(int mode, int level) {
  // One statement, clamped at INT_MAX: a second copy of the game paying out at the same moment
  // cannot overwrite this reward with a stale total.
  PlayerPrefs::AddInt("totalcash", kCoins);
  if (mode < 0 || mode >= kModes) return false;
  if (PlayerPrefs::GetInt("level_unlocked") <= level) PlayerPrefs::SetInt("level_unlocked", level + 1);
  return true;
}

}  // namespace sl
