#include "gameplay/LevelReward.h"

#include <climits>

#include "platform/services/prefs/PlayerPrefs.h"

namespace sl {

bool LevelReward::apply(int mode, int level) {
  const int cash = PlayerPrefs::GetInt("totalcash");
  PlayerPrefs::SetInt("totalcash", cash > INT_MAX - kCoins ? INT_MAX : cash + kCoins);  // no wrap to negative
  if (mode < 0 || mode >= kModes) return false;
  if (PlayerPrefs::GetInt("level_unlocked") <= level) PlayerPrefs::SetInt("level_unlocked", level + 1);
  return true;
}

}  // namespace sl
