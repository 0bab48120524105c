/*
 * Switches two lists of objects on and off when a scene event calls its one action. reflect() ties
 * this to scene data: it exposes the lists as fields and the action as a method under the name
 * events are bound to.
 */
#include "gameplay/track/TriggerHandler.h"

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/engine/ui/Text.h"

namespace sl {

// Sets fixed states and does not toggle, so a second call repeats the same result.
void TriggerHandler::CpEnabaleDisable() {
  // Entries whose object is gone (destroyed since the scene loaded) are skipped.
  for (const Ref<GameObject>& o : enabledObjects)
    if (GameObject* go = o.get()) go->SetActive(true);
  for (const Ref<GameObject>& o : disableobjects)
    if (GameObject* go = o.get()) go->SetActive(false);
}

void TriggerHandler::reflect(TypeBuilder<TriggerHandler>& t) {
  t.field("displayText", &TriggerHandler::displayText)
      .field("textMsg", &TriggerHandler::textMsg)
      .field("challangeNames", &TriggerHandler::challangeNames)
      .field("challangeno", &TriggerHandler::challangeno)
      .field("disableobjects", &TriggerHandler::disableobjects)
      .field("enabledObjects", &TriggerHandler::enabledObjects)
      .field("isLastTask", &TriggerHandler::isLastTask)
      .field("TriggerSound", &TriggerHandler::TriggerSound)
      .method("CpEnabaleDisable", &TriggerHandler::CpEnabaleDisable);
}

}  // namespace sl
