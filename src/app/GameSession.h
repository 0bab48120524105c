#pragma once
// One run of the game, set up the way the program does it: settings, data folder and
// preference store, the World with every type registered and scene data installed, the engine
// servers, the input script. The program runs it to the end; tests drive it frame by frame:
//
//   RunOptions o;  o.headless = true;  o.scene = "GamePlay";  o.inMemoryPrefs = true;
//   GameSession session(o);
//   ASSERT_TRUE(session.start()) << session.error();
//   session.runFrames(60);                       // one second at 60 fps
//   GameObject* cycle = session.world().FindWithTag("Player");
//   nlohmann::json summary = session.summary();
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunOptions.h"

namespace sl {

class EngineSystems;
class FrameDriver;
class ScriptPlayer;
class World;

class GameSession {
 public:
  explicit GameSession(RunOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Sets everything up and loads the first scene. False, with error() holding the one line
  // already written to the log, when the run cannot start (exitCode() says how to end).
  bool start();
  const std::string& error() const { return error_; }
  int exitCode() const { return exitCode_; }
  // The first scene or prefab that failed to build during the run (it ended the run); empty
  // when none did.
  const std::string& dataError() const { return dataError_; }

  // Runs frames: `frames` empty means until the options' limit (or, without one, until a quit).
  // Returns the frames actually run; stops early on a scripted quit, a closed window or
  // Application::Quit.
  long runFrames(std::optional<long> frames);
  long runSeconds(double seconds);  // the frames that start within `seconds` of unscaled time
  long runToLimit();                // as the options' --frames / --seconds say
  bool ended() const { return ended_; }  // a quit or a closed window ended the run

  World& world();
  EngineSystems& systems();
  const RunOptions& options() const { return options_; }
  nlohmann::ordered_json summary() const;

 private:
  bool fail(int code, std::string message);

  RunOptions options_;
  std::unique_ptr<World> world_;
  std::unique_ptr<EngineSystems> systems_;
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<FrameDriver> driver_;
  std::string error_;
  std::string dataError_;
  int exitCode_ = 0;
  bool ended_ = false;
  bool started_ = false;
};

// The program: a session from start to its limit, then the screenshot and the summary. Returns
// the process exit code: 0 on a normal end; non-zero, with one error line, on bad data.
int runGame(const RunOptions& options);

}  // namespace sl
