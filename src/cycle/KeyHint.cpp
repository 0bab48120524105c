/*
 * Builds a readable list of key names once, in Awake, and writes it into a Text through a format
 * string; later changes to the fields do not reach the text.
 */
#include "cycle/KeyHint.h"

#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/log/Log.h"

namespace sl {

std::string KeyHint::describe(const std::vector<std::string>& keys, const std::string& separator,
                              const std::string& where) {
  std::string out;
  for (const std::string& name : keys) {
    const std::optional<int> code = keyCodeFromName(name);
    if (!code) {
      Log::error("KeyHint on \"" + where + "\": unknown key \"" + name + "\"");
      continue;
    }
    // Testing the output rather than the position avoids a stray separator when the first name was
    // unknown: {"bad", "p"} gives "P", not " / P".
    if (!out.empty()) out += separator;
    out += keyDisplayName(*code);
  }
  return out;
}

void KeyHint::Awake() {
  Text* text = label ? label.get() : getComponent<Text>();
  if (!text) {
    componentError(*this, "no Text to write the key into");
    return;
  }
  std::string written = format;
  const std::string names = describe(keys, separator, gameObject().path());
  // Just the first "%s" is replaced, and a format without one is written unchanged. With "%s to
  // pause" and the names "Esc / P" the text becomes "Esc / P to pause".
  if (const size_t at = written.find("%s"); at != std::string::npos) written.replace(at, 2, names);
  text->text = written;
}

void KeyHint::reflect(TypeBuilder<KeyHint>& t) { t.field("keys", &KeyHint::keys).field("label", &KeyHint::label).field("separator", &KeyHint::separator)
      .field("format", &KeyHint::format); }

}  // namespace sl
