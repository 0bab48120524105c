/*
 * Starts the program as a child process, waits for it to end and loads what it left behind into
 * memory. All of this happens in the constructor: it prepares the data folder, completes the
 * command line, spawns, then reads standard output, standard error, the summary and the log. The
 * lookup methods afterwards search the parsed summary and log and return pointers into them, so a
 * result is valid only while the ScenarioRun lives. The destructor removes the folder if the
 * constructor made it and was not told to keep it.
 */
#include "scenarios/ScenarioRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// POSIX leaves this declaration to the program; it hands the test's own environment to the child.
extern char** environ;

namespace sl::test {
namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string makeTempDir(const std::string& prefix) {
  // mkdtemp overwrites the six X characters in place, so it needs this writable string; on failure
  // it returns null, which becomes an empty path.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

ScenarioRun::ScenarioRun(std::vector<std::string> args, ScenarioOptions options) {
  dataDir = options.dataDir.empty() ? makeTempDir("spokeline-scenario") : options.dataDir;
  removeDir_ = options.dataDir.empty() && !options.keepDataDir;
  const std::string summaryPath = dataDir + "/summary.json";
  const std::string logPath = dataDir + "/log.jsonl";
  const std::string outPath = dataDir + "/stdout.txt";
  const std::string errPath = dataDir + "/stderr.txt";
  // A reused folder may hold the summary of an earlier run, which would pass for this run's if the
  // program wrote none.
  std::filesystem::remove(summaryPath);
  if (!options.input.empty()) {
    std::ofstream(dataDir + "/input.jsonl") << options.input;
    args.push_back("--input");
    args.push_back(dataDir + "/input.jsonl");
  }
  // Compares whole arguments, so an option is recognised when its value follows as a separate
  // argument.
  auto given = [&](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
  std::vector<std::string> full = {SPOKELINE_BIN, "--headless", "--data-dir", dataDir};
  if (!given("--log")) full.insert(full.end(), {"--log", logPath});
  if (!given("--assets")) full.insert(full.end(), {"--assets", std::string(SL_SOURCE_DIR) + "/assets"});
  if (!given("--summary")) full.insert(full.end(), {"--summary", summaryPath});
  full.insert(full.end(), args.begin(), args.end());
  // These pointers refer to the strings in full, which must not change until the spawn is done.
  std::vector<char*> argv;
  for (auto& a : full) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // On a failed spawn exitCode keeps its initial -1.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal is reported the way shells do it: SIGSEGV, 11, gives 139.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  out = readFile(outPath);
  err = readFile(errPath);
  // Only the default path is read, so a caller's own --summary leaves this null.
  if (std::filesystem::exists(summaryPath)) summary = nlohmann::json::parse(readFile(summaryPath), nullptr, false);
  std::istringstream lines(readFile(logPath));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) log.push_back(nlohmann::json::parse(line, nullptr, false));
}

ScenarioRun::~ScenarioRun() {
  if (removeDir_ && !dataDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
}

bool ScenarioRun::logContains(const std::string& fragment) const { return logLine(fragment) != nullptr; }

// Counts matching records, not occurrences: a message with the fragment twice adds one.
int ScenarioRun::logCount(const std::string& fragment) const {
  int n = 0;
  for (const auto& r : log)
    if (r.is_object() && r.value("msg", std::string()).find(fragment) != std::string::npos) ++n;
  return n;
}

const nlohmann::json* ScenarioRun::logLine(const std::string& fragment) const {
  for (const auto& r : log)
    if (r.is_object() && r.value("msg", std::string()).find(fragment) != std::string::npos) return &r;
  return nullptr;
}

const nlohmann::json* ScenarioRun::object(const std::string& path) const {
  if (!summary.is_object() || !summary.contains("objects")) return nullptr;
  for (const auto& o : summary["objects"])
    if (o.value("path", std::string()) == path) return &o;
  return nullptr;
}

const nlohmann::json* ScenarioRun::component(const std::string& path, const std::string& type) const {
  const nlohmann::json* o = object(path);
  if (!o) return nullptr;
  for (const auto& c : (*o)["components"])
    if (c.value("type", std::string()) == type) return &c;
  return nullptr;
}

// Null from any step of the path, type and name lookup ends in null here.
const nlohmann::json* ScenarioRun::field(const std::string& path, const std::string& type,
                                         const std::string& name) const {
  const nlohmann::json* c = component(path, type);
  if (!c || !c->contains("fields") || !(*c)["fields"].contains(name)) return nullptr;
  return &(*c)["fields"][name];
}

}  // namespace sl::test
