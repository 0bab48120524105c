#pragma once
// KeyHint: writes a key's name, as a player reads it ("Space", "N", "Right Shift", "Esc"), into
// a text, so every on-screen control that has a keyboard twin names its key and the names
// always match what the keyboard code reads:
//
//   {"type": "KeyHint", "fields": {"key": "x", "label": "@.../Key#Text"}}
//
// `format` puts the names in a sentence ("%s to pause and resume").
// Several keys for one control: "keys" joined with `separator` ("Esc / P", "Right Shift + R").
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class Text;
template <class T>
class TypeBuilder;

class KeyHint : public Behaviour {
 public:
  std::vector<std::string> keys;  // key names as the input scripts take them
  Ref<Text> label;                // where the names go; this object's Text when unset
  std::string separator = " / ";  // between names: " / " either key, " + " together
  std::string format = "%s";      // the text written; "%s" stands for the names

  // "Esc / P" for {"Escape", "p"}; unknown names are reported and left out.
  static std::string describe(const std::vector<std::string>& keys, const std::string& separator,
                              const std::string& where);

  void Awake() override;

  static void reflect(TypeBuilder<KeyHint>& t);
};

}  // namespace sl
