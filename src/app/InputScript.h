#pragma once
// Scripted input for headless runs and tests: JSON Lines, each line one event at "t" seconds
// of unscaled time.
//
//   {"t":1,"key":"Space","down":true}                 key by name or classic code number
//   {"t":1,"axis":"Vertical","value":0.5}             held until changed
//   {"t":1,"pointer":0,"phase":"down","x":1500,"y":200}   down / move / up / cancel, pixels
//   {"t":1,"click":"@Canvas/MainPanel/Play"}          press the button at that path
//   {"t":1,"click":"MenuManager.OnTapPlay"}           or the one whose onClick calls that method
//   {"t":1,"pause":true}                              application pause / resume
//   {"t":9,"quit":true}                               end the run
//
// Blank lines are skipped. A malformed line is an error naming the file, its line number and
// what was wrong; the run does not start.
#include <optional>
#include <string>
#include <vector>

namespace sl {

struct ScriptEvent {
  enum class Kind { Key, Axis, Pointer, Click, Pause, Quit };
  Kind kind = Kind::Key;
  double t = 0;           // seconds of unscaled time at which it happens
  int line = 0;           // line number in the script, for messages
  int code = 0;           // Key: classic key code; Pointer: pointer id
  bool flag = false;      // Key: down; Pause: paused
  float value = 0;        // Axis value
  float x = 0, y = 0;     // Pointer position, pixels from the lower left
  int phase = 0;          // Pointer: PointerPhase as int
  std::string name;       // Axis name or Click target ("@path" or "Class.Method")
};

class InputScript {
 public:
  // Parses a whole script; on the first bad line returns false with `error` naming it.
  static bool parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error);
  static bool load(const std::string& path, InputScript& out, std::string& error);

  const std::vector<ScriptEvent>& events() const { return events_; }  // in time order
  bool empty() const { return events_.empty(); }

 private:
  std::vector<ScriptEvent> events_;
};

}  // namespace sl
