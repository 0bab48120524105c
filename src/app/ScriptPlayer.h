#pragma once
// Plays an InputScript into the virtual input and the UI, frame by frame: every event whose
// time has come is applied before the frame that starts at or after it.
#include <cstddef>

#include "app/InputScript.h"

namespace sl {

class World;

class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

  // Applies the events due by `unscaledTime`. Returns false once a quit event was applied.
  bool applyDue(World& world, double unscaledTime);
  bool finished() const { return next_ >= script_.events().size(); }

 private:
  void click(World& world, const ScriptEvent& e);

  InputScript script_;
  std::size_t next_ = 0;  // first event not applied yet
};

// Presses a button named by "@path" or by the "Class.Method" its onClick calls; logs an error
// line (naming the line of the script) when it is missing, inactive or not interactable.
bool clickButton(World& world, const std::string& target, int line);

}  // namespace sl
