#pragma once
// TriggerHandler: a challenge or task marker on the track. Its one behaviour is
// CpEnabaleDisable, bound to scene events: switch on every object of enabledObjects, then switch
// off every object of disableobjects, each in array order, so an object in both ends up off.
// The text, names, number, last-task flag and sound are designer data nothing reads.
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class AudioSource;
class GameObject;
class Text;
template <class T>
class TypeBuilder;

class TriggerHandler : public Behaviour {
 public:
  Ref<Text> displayText;                     // designer data
  std::string textMsg;                       // designer data
  std::string challangeNames;                // designer data
  int challangeno = 0;                       // designer data
  std::vector<Ref<GameObject>> disableobjects;  // switched off by CpEnabaleDisable (after the others)
  std::vector<Ref<GameObject>> enabledObjects;  // switched on by CpEnabaleDisable
  bool isLastTask = false;                   // designer data
  Ref<AudioSource> TriggerSound;             // designer data

  void CpEnabaleDisable();

  static void reflect(TypeBuilder<TriggerHandler>& t);
};

}  // namespace sl
