/*
 * Checks that the default data folder comes from XDG_DATA_HOME when that is an absolute path and
 * otherwise from HOME, setting both variables for each case and restoring them after it.
 */
#include "platform/services/prefs/DataDir.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

namespace sl {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // Null removes the variable, which the cases keep apart from setting it to an empty string.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, DefaultFollowsXdgDataHomeOnlyWhenAbsolute) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/spokeline"},
      {"relative/data", "/home/p", "/home/p/.local/share/spokeline"},
      {"", "/home/p", "/home/p/.local/share/spokeline"},
      {nullptr, "/home/p", "/home/p/.local/share/spokeline"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataDir::defaultPath(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace sl
