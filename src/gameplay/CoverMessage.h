#pragma once
// CoverMessage: what the full-screen cover ("FadeInOutPanel") says while GameManager holds it
// up, and how it comes and goes. GameManager decides when the cover shows and lifts (its start
// and respawn timings); this component only writes the two texts and fades the cover's
// CanvasGroup, so the level appears and disappears gradually instead of in one frame:
//
//   at the start     "Level 3" (or the level's name) over "Get ready"; the scene opens on the
//                    cover, which fades out over the last kFadeOut seconds of its hold;
//   after a splash   "Splash! 2 of 3" (water contacts so far, of those that respawn) over
//                    "Back to the checkpoint"; fades in over kFadeIn, out like the start;
//   other respawns   (the respawn button, an accepted revive) "Back to the checkpoint".
//
// The fade out ends as GameManager switches the cover off, using the same hold times, so the
// cover still blocks input for exactly as long as before. Scaled time, like GameManager's waits:
// a paused game holds the fade where it is.
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class CanvasGroup;
class Text;
template <class T>
class TypeBuilder;

class CoverMessage : public Behaviour {
 public:
  Ref<Text> title;                      // the big line
  Ref<Text> message;                    // the line under it
  Ref<CanvasGroup> group;               // fades the cover with its texts
  std::vector<std::string> levelNames;  // by level index; empty or missing: "Level N"

  static constexpr float kFadeIn = 0.25f;   // seconds for a respawn cover to close
  static constexpr float kFadeOut = 0.8f;   // seconds to lift, ending when the cover goes

  enum class Reason { Start, Splash, Respawn };
  Reason reason() const { return reason_; }

  void OnEnable() override;
  void Update() override;

  static void reflect(TypeBuilder<CoverMessage>& t);

 private:
  void begin(Reason reason);
  void applyAlpha() const;
  int waterContacts() const;  // of the cycle's trigger handler; 0 without one
  std::string levelTitle() const;

  Reason reason_ = Reason::Start;
  bool shownBefore_ = false;  // the first showing of the scene is the start
  int contactsSeen_ = 0;      // water contacts when this showing began
  float shownFor_ = 0;        // scaled seconds since this showing began
  float hold_ = 0;            // seconds GameManager holds this showing
};

}  // namespace sl
