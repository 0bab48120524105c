#pragma once
// Opens web pages in the desktop's browser. Only http and https addresses are accepted, and
// the address reaches xdg-open as one argument of a program started without a shell, so no
// character in it is ever interpreted.
#include <string>
#include <string_view>

namespace sl {

class UrlOpener {
 public:
  // True for "http://host..." or "https://host..." (scheme in any case) without spaces or
  // control characters.
  static bool isWebAddress(std::string_view url);
  // Starts `program` (looked up in PATH) with the one argument `url` and does not wait for it;
  // a background thread collects its exit status. False, with `error` set, when it cannot start.
  static bool spawn(const std::string& program, const std::string& url, std::string& error);
  // `url` with control characters and non-ASCII bytes shown as \xNN, for a one-line log.
  static std::string printable(std::string_view url);
};

}  // namespace sl
