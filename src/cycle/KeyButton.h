#pragma once
// KeyButton: an on-screen button that presses a keyboard key for as long as a finger holds it,
// so a touch does exactly what the key does (the stunts read their keys, not the input record):
//
//   {"type": "KeyButton", "fields": {"key": "Space"}}     on the button's image object
//
// The key goes down in the frame after the press and up after the release (the input record's
// frame order), so GetKeyDown fires once per tap. A button switched off while held lets its key
// go, as the event system no longer sends it the release.
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace sl {

template <class T>
class TypeBuilder;

class KeyButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  std::string key;  // a key name as the input scripts take it ("Space", "n", "RightShift")

  int keyCode() const { return code_; }  // 0 until started, or for an unknown name
  bool held() const { return held_; }

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& ped) override;
  void OnPointerUp(PointerEventData& ped) override;

  static void reflect(TypeBuilder<KeyButton>& t);

 private:
  void release();

  int code_ = 0;
  bool held_ = false;
};

}  // namespace sl
