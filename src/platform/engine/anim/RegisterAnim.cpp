/*
 * Describes the two animation components to the reflection system, so that their fields and some
 * methods can be reached by name, and teaches it to read and write a map of human bones.
 * registerAnimTypes adds both types to a registry, then routes the animatable registry's fallback
 * through that same registry's reflected fields.
 */
#include "platform/engine/anim/RegisterAnim.h"

#include "platform/engine/anim/Animation.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/ReflectedField.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

template <>
struct FieldCodec<HumanBoneMap> {
  // Fills a local map and moves it into `out` only after the last entry has passed, so a
  // FieldError halfway leaves the previous bones untouched. An empty object is valid and clears
  // the map.
  static void read(const json& j, HumanBoneMap& out, const ReadContext&) {
    if (!j.is_object()) throw FieldError("expected an object of bone name -> child path, got " + describeJson(j));
    HumanBoneMap bones;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!humanBoneFromName(it.key())) throw FieldError("unknown human bone '" + it.key() + "'");
      if (!it->is_string()) throw FieldError("bone '" + it.key() + "': expected a child path, got " + describeJson(*it));
      bones[it.key()] = it->get<std::string>();
    }
    out = std::move(bones);
  }
  static json write(const HumanBoneMap& bones, const WriteContext&) {
    json j = json::object();
    // Starting from json::object() makes an empty map write as {} rather than null, which read
    // would refuse.
    for (const auto& [bone, path] : bones) j[bone] = path;
    return j;
  }
};

void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .field("updateMode", &Animator::updateMode,
             {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}})
      .field("applyRootMotion", &Animator::applyRootMotion)
      .field("bones", &Animator::bones)
      .method("SetTrigger", &Animator::SetTrigger)
      .method("ResetTrigger", &Animator::ResetTrigger);
}

void Animation::reflect(TypeBuilder<Animation>& t) {
  // The casts on Play and Stop each select one overload by its signature, since the bare member
  // name would be ambiguous.
  t.field("asset", &Animation::asset)
      .field("clip", &Animation::clip)
      .field("clips", &Animation::clips)
      .field("playAutomatically", &Animation::playAutomatically)
      .method("Play", static_cast<bool (Animation::*)(std::string_view)>(&Animation::Play))
      .method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

void registerAnimTypes(TypeRegistry& registry) {
  registry.add<Animator>("Animator");
  registry.add<Animation>("Animation");
  // The registry must outlive the animators that bind through it (the program's global one does).
  AnimatableRegistry::global().setFallback(
      [&registry](const std::string& type, const std::string& field, GameObject& object, AnimatableField& out,
                  std::string& error) { return resolveReflectedField(registry, type, field, object, out, error); });
}

}  // namespace sl
