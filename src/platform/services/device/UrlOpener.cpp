/*
 * Checks an address, starts a helper program with it and makes it printable for the log. Starting
 * the helper does not check the address, so callers run isWebAddress() first. Trouble shows up in
 * two places: a false return when the helper cannot start, and a later log line when it ends
 * badly.
 */
#include "platform/services/device/UrlOpener.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include <fmt/format.h>

#include "platform/services/log/Log.h"

extern char** environ;

namespace sl {

bool UrlOpener::isWebAddress(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  size_t rest = 0;
  if (startsWithNoCase("https://")) rest = 8;
  else if (startsWithNoCase("http://")) rest = 7;
  else return false;
  if (url.size() == rest || url[rest] == '/') return false;  // no host
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool UrlOpener::spawn(const std::string& program, const std::string& url, std::string& error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The browser helper gets no terminal input of ours.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string arg0 = program, arg1 = url;
  // posix_spawnp takes pointers to writable strings, hence the copies; the null ends the list.
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, so errno is not consulted.
    error = std::strerror(rc);
    return false;
  }
  // Reap the child so it never lingers as a zombie; xdg-open returns once the browser runs.
  std::thread([pid, program, url] {
    // The thread can outlive the call that started it, so it holds its own copies of pid, program
    // and url.
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      // Follows the shell convention for death by signal: signal 9 is reported as 137, while a
      // plain exit code of 3 stays 3.
      const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      Log::warning(fmt::format("device: {} {} ended with status {}", program, printable(url), code));
    }
  }).detach();
  return true;
}

std::string UrlOpener::printable(std::string_view url) {
  std::string out;
  for (unsigned char c : url) {
    if (c < 0x20 || c >= 0x7f) out += fmt::format("\\x{:02x}", c);
    else out += static_cast<char>(c);
  }
  return out;
}

}  // namespace sl
