#pragma once
// The one-line wrapper of the debug log through which the ad manager writes its "GG >> " lines.
// Safe from any thread.
#include <string_view>

namespace sl {

class Logging {
 public:
  static void Log(std::string_view message);
};

}  // namespace sl
