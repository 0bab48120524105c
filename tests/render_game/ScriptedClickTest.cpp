// Clicks in the real "GamePlay" scene: scripted `click` lines (by path and by the method the
// button calls) and pointer taps at the centre of a button's rect, as the event system sees a
// finger. Headless: the layout is the same, only the screen size differs, and no picture is needed.
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/log/Log.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

constexpr double kPastStartFade = 3.4;

GameWindowOptions headlessWith(std::string script) { return {.headless = true, .inputScript = std::move(script)}; }

TEST(ScriptedClick, ThePauseButtonOpensThePausePanelAndResumeByMethodClosesIt) {
  LogCapture log;
  GameWindow game(0, headlessWith(R"({"t":0.5,"click":"@Canvas/HUD/PauseBtn"}
{"t":1.0,"click":"GameManager.OnTapResume"}
)"));
  game.seconds(0.4);
  EXPECT_FALSE(game.active("Canvas/PausePanel"));
  game.seconds(0.2);
  EXPECT_TRUE(game.active("Canvas/PausePanel"));
  EXPECT_TRUE(game.manager().paused());
  game.seconds(0.5);
  EXPECT_FALSE(game.active("Canvas/PausePanel"));
  EXPECT_FALSE(game.manager().paused());
  EXPECT_FALSE(log.contains("input line")) << "no click was refused";
}

TEST(ScriptedClick, AHiddenOrNonInteractableButtonIsNotPressedAndTheLogSaysWhich) {
  LogCapture log;
  GameWindow game(0, headlessWith(R"({"t":0.1,"click":"@Canvas/PausePanel/Window/ResumeBtn"}
{"t":0.1,"click":"GameManager.OnTapNext"}
{"t":3.5,"click":"@Canvas/HUD/RespwanBtn"}
{"t":3.6,"click":"GameManager.RespwanCycle"}
)"));
  game.seconds(0.2);
  EXPECT_TRUE(log.contains("input line 1: click @Canvas/PausePanel/Window/ResumeBtn: button Canvas/PausePanel/Window/ResumeBtn is inactive"));
  EXPECT_TRUE(log.contains("input line 2: click GameManager.OnTapNext: button Canvas/CompletePanel/Window/NextBtn is inactive"));
  EXPECT_FALSE(game.active("Canvas/LoadingPanel")) << "Next was not pressed";

  game.seconds(3.35);  // the respawn button starts a respawn, which makes it non-interactable
  const Button* respawn = game.find("Canvas/HUD/RespwanBtn")->getComponent<Button>();
  EXPECT_FALSE(respawn->interactable);
  EXPECT_TRUE(game.active("Canvas/FadeInOutPanel"));
  EXPECT_FALSE(log.contains("input line 3"));
  game.seconds(0.1);
  EXPECT_TRUE(log.contains("input line 4: click GameManager.RespwanCycle: button Canvas/HUD/RespwanBtn is not interactable"));
}

// A finger's press and release at the centre of a button's rect, through the event system.
void tap(GameWindow& game, const std::string& path) {
  const Vector2 at = game.screenRect(path).center();
  Input::state().pointer(0, PointerPhase::Down, at.x, at.y);
  game.frames(1);
  Input::state().pointer(0, PointerPhase::Up, at.x, at.y);
  game.frames(1);
}

TEST(PointerTap, TheCoverSwallowsTapsThenThePauseAndResumeButtonsAnswerWhereTheyAreDrawn) {
  LogCapture log;
  GameWindow game(2, headlessWith(""));
  game.seconds(1);
  tap(game, "Canvas/HUD/PauseBtn");
  EXPECT_FALSE(game.active("Canvas/PausePanel")) << "the start cover takes the tap";

  game.seconds(kPastStartFade);
  tap(game, "Canvas/HUD/PauseBtn");
  ASSERT_TRUE(game.active("Canvas/PausePanel"));
  tap(game, "Canvas/HUD/PauseBtn");  // now under the panel's dim, which takes the tap
  EXPECT_TRUE(game.active("Canvas/PausePanel"));
  tap(game, "Canvas/PausePanel/Window/ResumeBtn");
  EXPECT_FALSE(game.active("Canvas/PausePanel"));
  EXPECT_FALSE(game.manager().paused());
  EXPECT_FALSE(log.contains("was not pressed"));
}

}  // namespace
}  // namespace sl::test
