#pragma once
// What one clip curve drives, parsed from its property text:
//   "localPosition.x|y|z", "localScale.x|y|z"      transform components
//   "localEulerAngles.x|y|z"                       Euler degrees, blended along the short way
//   "localRotation.x|y|z|w"                        quaternion components (normalised when written)
//   "localRotation"                                whole rotations, keys are Euler [x,y,z], slerped
//   "active"                                       the GameObject's active flag (on at >= 0.5)
//   "Type.field[.sub]"                             a float, or a part of a colour or vector field, of
//                                                  a component by type ("Image.color.a",
//                                                  "RectTransform.anchoredPosition.y", "CanvasGroup.alpha")
// "Transform." in front of a transform property is accepted and dropped.
#include <optional>
#include <string>
#include <string_view>

namespace sl {

enum class AnimatedPropertyKind {
  LocalPosition,       // axis 0..2
  LocalEuler,          // axis 0..2, degrees
  LocalQuaternion,     // axis 0..3 (x, y, z, w)
  LocalRotationSlerp,  // a whole-rotation track
  LocalScale,          // axis 0..2
  Active,              // GameObject::SetActive
  ComponentField,      // componentType + field
};

struct AnimatedProperty {
  AnimatedPropertyKind kind = AnimatedPropertyKind::LocalPosition;
  int axis = 0;               // component index for the transform kinds
  std::string componentType;  // ComponentField: registered type name ("Image")
  std::string field;          // ComponentField: field and optional part ("color.a", "alpha")

  bool isTransform() const { return kind != AnimatedPropertyKind::Active && kind != AnimatedPropertyKind::ComponentField; }
  bool isRotation() const {
    return kind == AnimatedPropertyKind::LocalEuler || kind == AnimatedPropertyKind::LocalQuaternion ||
           kind == AnimatedPropertyKind::LocalRotationSlerp;
  }

  // Parses a property text; nullopt with `error` set ("unknown property 'x'") when malformed.
  static std::optional<AnimatedProperty> parse(std::string_view text, std::string& error);
};

}  // namespace sl
