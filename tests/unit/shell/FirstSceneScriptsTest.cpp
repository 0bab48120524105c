// The first scene's scripts on a bare World: the splash chain starts once, and consent
// completions that arrive after their component is gone do nothing.
#include <gtest/gtest.h>

#include "analytics/GDPRScript.h"
#include "platform/engine/core/World.h"
#include "platform/services/consentsdk/ConsentService.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/worker/MainThreadQueue.h"
#include "platform/services/worker/ServiceWorker.h"
#include "shell/AppOpenRequest.h"
#include "shell/SplashpanelsScript.h"

namespace sl {
namespace {

void runSeconds(World& world, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
    ServiceWorker::advanceAll(world.time().unscaledTime);
    world.tick(1.0 / 60);
    MainThreadQueue::drain();
  }
}

TEST(FirstSceneScriptsTest, TwoAcceptTapsInOneFrameStartOneChain) {
  PlayerPrefs::openInMemory();
  World world;
  int appOpenRequests = 0;
  AppOpenRequest::install([&] { ++appOpenRequests; });
  GameObject* privacy = world.createObject("PrivacyPanel");
  GameObject* splashPanel = world.createObject("SplashPanel");
  GameObject* image = world.createObject("GameImgePanel");
  auto* splash = world.createObject("SplashManager")->addComponent<SplashpanelsScript>();
  splash->PrivacyPanel = privacy;
  splash->SplashPanel = splashPanel;
  splash->GameImgePanel = image;
  splash->Awake();  // fields are set after creation here; the scene loader sets them before
  runSeconds(world, 0.1);
  ASSERT_TRUE(privacy->activeSelf());

  splash->onAccept();
  splash->onAccept();
  EXPECT_FALSE(privacy->activeSelf());
  EXPECT_TRUE(splashPanel->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("privacyAccepted"), 1);
  runSeconds(world, 3.1);
  EXPECT_TRUE(image->activeSelf());
  EXPECT_EQ(appOpenRequests, 1);
  AppOpenRequest::install({});
  PlayerPrefs::close();
}

TEST(FirstSceneScriptsTest, AConsentCompletionAfterItsComponentIsGoneDoesNothing) {
  ServiceWorker::setMode(ServiceWorker::Mode::Lockstep);
  Settings::set("consent.geography", "eea");
  ConsentService::instance().configure("");
  MainThreadQueue::clear();
  World world;
  GameObject* holder = world.createObject("GDPR");
  holder->addComponent<GDPRScript>();
  runSeconds(world, 0.05);  // Start: the information update is on its way
  ASSERT_EQ(ConsentService::instance().infoUpdateRequests(), 1);
  world.Destroy(holder);
  runSeconds(world, 1.0);
  EXPECT_EQ(ConsentService::instance().formLoads(), 0) << "the update's completion found its component gone";
  ConsentService::instance().shutdown();
  Settings::clear();
}

struct PauseCounter : Behaviour {
  int pauses = 0, resumes = 0;
  void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
};

TEST(FirstSceneScriptsTest, FocusLossThenMinimisingIsOnePauseAndRestoringThenFocusOneResume) {
  World world;
  auto* counter = world.createObject("Counter")->addComponent<PauseCounter>();
  // The window's two events on the way out, and the two on the way back, through the one path.
  world.setApplicationPaused(true);
  world.setApplicationPaused(true);
  world.setApplicationPaused(false);
  world.setApplicationPaused(false);
  EXPECT_EQ(counter->pauses, 1);
  EXPECT_EQ(counter->resumes, 1);
}

}  // namespace
}  // namespace sl
