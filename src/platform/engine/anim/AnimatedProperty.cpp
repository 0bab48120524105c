/*
 * Parses a curve's property text into a kind plus either an axis or a component type and field.
 * Fixed transform names are tried first, and what is left must have the form Type.field.
 */
#include "platform/engine/anim/AnimatedProperty.h"

namespace sl {
namespace {

int axisOf(std::string_view s, bool allowW) {
  if (s == "x") return 0;
  if (s == "y") return 1;
  if (s == "z") return 2;
  if (allowW && s == "w") return 3;
  return -1;
}

}  // namespace

std::optional<AnimatedProperty> AnimatedProperty::parse(std::string_view text, std::string& error) {
  std::string_view t = text;
  // Only a leading match is dropped, so "RectTransform.anchoredPosition.y" stays whole.
  if (t.rfind("Transform.", 0) == 0) t.remove_prefix(10);
  AnimatedProperty p;
  if (t == "active") {
    p.kind = AnimatedPropertyKind::Active;
    return p;
  }
  if (t == "localRotation") {
    p.kind = AnimatedPropertyKind::LocalRotationSlerp;
    return p;
  }
  struct Prefix {
    std::string_view name;
    AnimatedPropertyKind kind;
    bool allowW;
  };
  static constexpr Prefix kTransform[] = {
      {"localPosition.", AnimatedPropertyKind::LocalPosition, false},
      {"localEulerAngles.", AnimatedPropertyKind::LocalEuler, false},
      {"localRotation.", AnimatedPropertyKind::LocalQuaternion, true},
      {"localScale.", AnimatedPropertyKind::LocalScale, false},
  };
  for (const Prefix& pre : kTransform) {
    if (t.rfind(pre.name, 0) != 0) continue;
    p.kind = pre.kind;
    // "localRotation.w" gives axis 3, while "localPosition.w" gives -1 and is rejected here rather
    // than being taken for a component field.
    p.axis = axisOf(t.substr(pre.name.size()), pre.allowW);
    if (p.axis < 0) {
      error = "unknown property '" + std::string(text) + "' (component must be x, y, z" +
              (pre.allowW ? ", w)" : ")");
      return std::nullopt;
    }
    return p;
  }
  // Splits at the first dot, so "Image.color.a" becomes type "Image" and field "color.a". Text
  // such as "alpha", ".alpha" or "Image." lacks one side and fails.
  const size_t dot = t.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= t.size()) {
    error = "unknown property '" + std::string(text) +
            "' (expected localPosition.x, localEulerAngles.y, localScale.z, localRotation, active or Type.field)";
    return std::nullopt;
  }
  p.kind = AnimatedPropertyKind::ComponentField;
  p.componentType = std::string(t.substr(0, dot));
  p.field = std::string(t.substr(dot + 1));
  return p;
}

}  // namespace sl
