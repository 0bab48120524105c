/*
 * Checks parseCommandLine against argument lists built in memory. A result without a value means
 * the arguments were accepted and the options filled in; a value of 2 means they were refused,
 * with the reason in the message. One test passes a full set of valid options, the other runs a
 * table of bad ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/RunOptions.h"

namespace sl {
namespace {

// Puts a program name first, as argv[0] would be. The pointers refer into args, a by-value copy,
// so it must not grow or change once they are collected.
std::optional<int> parse(std::vector<std::string> args, RunOptions& options, std::string& message) {
  args.insert(args.begin(), "spokeline");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, message);
}

TEST(CommandLine, ReadsEveryOption) {
  RunOptions o;
  std::string message;
  auto code = parse({"--headless", "--fps", "30", "--scene", "GamePlay", "--frames", "10", "--pref", "totalcash=500",
                     "--pref", "level_unlocked=-3", "--set", "device.memory_mb=1024", "--data-dir", "/tmp/x",
                     "--log", "l.jsonl", "--summary", "-", "--screenshot", "s.png", "--bot"},
                    o, message);
  ASSERT_FALSE(code.has_value()) << message;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.scene, "GamePlay");
  EXPECT_EQ(o.frames, 10);
  ASSERT_EQ(o.prefs.size(), 2u);
  // Repeated options accumulate in the order given, and a negative number is a valid pref value.
  EXPECT_EQ(o.prefs[1], (std::pair<std::string, int>{"level_unlocked", -3}));
  ASSERT_EQ(o.sets.size(), 1u);
  // Unlike a pref, a setting keeps its value as text.
  EXPECT_EQ(o.sets[0].second, "1024");
  EXPECT_EQ(o.summaryFile, "-");
  EXPECT_TRUE(o.bot);
}

TEST(CommandLine, RejectsBadArgumentsWithOneMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  // Each fragment ties the message to its cause: 3000000000, for example, is a whole number but
  // exceeds the 32-bit maximum of 2147483647.
  const Case cases[] = {
      {{"--no-such-option"}, "--no-such-option"},
      {{"--pref", "totalcash"}, "--pref totalcash"},
      {{"--pref", "totalcash=lots"}, "--pref totalcash=lots"},
      {{"--pref", "totalcash=3000000000"}, "32-bit"},
      {{"--set", "=1"}, "--set =1"},
      {{"--fps", "0"}, "--fps"},
      {{"--frames", "10", "--seconds", "2"}, "excludes"},
      // Run limits that used to abort, end at once or never end.
      {{"--frames", "1.5"}, "--frames 1.5: expected a whole number of frames"},
      {{"--frames", "1e30"}, "--frames 1e30"},
      {{"--frames", "99999999999999999999"}, "--frames 99999999999999999999"},
      {{"--frames", "-1"}, "--frames -1"},
      {{"--seconds", "nan"}, "--seconds nan: expected a number of seconds"},
      {{"--seconds", "inf"}, "--seconds inf"},
      {{"--seconds", "1e308"}, "--seconds 1e308"},
  };
  for (const Case& c : cases) {
    RunOptions o;
    std::string message;
    auto code = parse(c.args, o, message);
    ASSERT_TRUE(code.has_value()) << c.args[0];
    EXPECT_EQ(*code, 2);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    // The message has to stay on a single line.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace sl
