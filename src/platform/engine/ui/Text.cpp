/*
 * Registers a label's fields under the string names that reflection knows them by, on top of what
 * Graphic registers.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/scene/Reflect.h"

namespace sl {

// The alignment table pairs each of the nine TextAnchor values with a name, so a new enumerator
// needs its own pair here.
void Text::reflect(TypeBuilder<Text>& t) {
  t.inherit<Graphic>()
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment,
             {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight}})
      .field("bold", &Text::bold)
      .field("shadow", &Text::shadow);
}

}  // namespace sl
