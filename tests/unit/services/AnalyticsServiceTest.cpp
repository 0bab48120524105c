/*
 * Drives the shared analytics service through its dependency check, its collection switch and its
 * event file, in a folder made for each test. Logged events are held until the check has reported
 * Available and collection is on, then written as one JSON object per line. Service work runs on a
 * worker in lockstep, so results appear only after advanceAll moves the clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/analyticsdk/AnalyticsService.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/worker/ServiceWorker.h"

namespace sl {
namespace {

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceWorker::setMode(ServiceWorker::Mode::Lockstep);
    Settings::clear();
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("sl-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    service().configure(dir_.string());
  }
  void TearDown() override {
    // The service is a singleton that outlives the test, so it is configured anew before its
    // folder is deleted.
    service().configure("");
    std::filesystem::remove_all(dir_);
    Settings::clear();
  }
  static AnalyticsService& service() { return AnalyticsService::instance(); }
  std::vector<nlohmann::json> fileLines() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_ / "analytics" / "events.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::filesystem::path dir_;
};

TEST_F(AnalyticsServiceTest, EventsWaitForAnAvailableCheckAndCollectionThenReachTheFileInOrder) {
  service().logEvent("app_open");
  // Starts at a value the test does not expect, so a callback that never runs fails the check.
  DependencyStatus seen = DependencyStatus::UnavailableOther;
  service().checkAndFixDependencies([&](DependencyStatus s) { seen = s; });
  service().logEvent("level_start", {{"level", 3LL}, {"cycle", std::string("Cycle2")}, {"time", 41.5}});
  ServiceWorker::advanceAll(1.0);
  EXPECT_EQ(seen, DependencyStatus::Available);
  EXPECT_TRUE(service().ready());
  EXPECT_EQ(service().pendingEvents(), 2u) << "collection starts off";

  service().setAnalyticsCollectionEnabled(true);
  ServiceWorker::advanceAll(1.0);
  auto lines = fileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "app_open");
  EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"level", 3}, {"cycle", "Cycle2"}, {"time", 41.5}}));

  // After an explicit switch-off an event is dropped at once, unlike the two above, which waited
  // while collection had not yet been turned on.
  service().setAnalyticsCollectionEnabled(false);
  service().logEvent("dropped");
  ServiceWorker::advanceAll(2.0);
  EXPECT_EQ(fileLines().size(), 2u);
  EXPECT_EQ(service().pendingEvents(), 0u);
}

TEST_F(AnalyticsServiceTest, AMissingDependencyKeepsTheServiceNotReadyAndBadNamesThrow) {
  Settings::set("analytics.dependencies", "missing");
  DependencyStatus seen = DependencyStatus::Available;
  service().checkAndFixDependencies([&](DependencyStatus s) { seen = s; });
  ServiceWorker::advanceAll(1.0);
  EXPECT_EQ(seen, DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(service().ready());
  service().setAnalyticsCollectionEnabled(true);
  service().logEvent("waits");
  EXPECT_EQ(service().pendingEvents(), 1u);

  // The last name is an x and forty digits, 41 characters in all; the others are empty, start with
  // a digit, or contain a space or a dash.
  for (const char* bad : {"", "1st", "has space", "dash-ed", "x1234567890123456789012345678901234567890"})
    EXPECT_THROW(service().logEvent(bad), std::invalid_argument) << bad;
  // The event name is valid here, so only the parameter key with its space can cause the throw.
  EXPECT_THROW(service().logEvent("ok", {{"bad key", 1LL}}), std::invalid_argument);
  EXPECT_EQ(service().pendingEvents(), 1u) << "a refused event keeps nothing";
}

}  // namespace
}  // namespace sl
