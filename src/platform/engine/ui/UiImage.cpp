/*
 * Describes the image's fields for reflection and gives icons their names, both from one table, so
 * the field's names and toString agree.
 */
#include "platform/engine/ui/UiImage.h"

#include "platform/engine/scene/Reflect.h"

namespace sl {

namespace {
// reflect picks these rows by index, 0 to 15, so a new icon needs a row here and its index there;
// with the row alone toString would know it but the field would not.
constexpr std::pair<const char*, UiIcon> kIconNames[] = {
    {"None", UiIcon::None},       {"Play", UiIcon::Play},       {"Pause", UiIcon::Pause},
    {"Home", UiIcon::Home},       {"Restart", UiIcon::Restart}, {"Next", UiIcon::Next},
    {"Lock", UiIcon::Lock},       {"Coin", UiIcon::Coin},       {"Clock", UiIcon::Clock},
    {"ArrowLeft", UiIcon::ArrowLeft}, {"ArrowRight", UiIcon::ArrowRight}, {"Close", UiIcon::Close},
    {"Flag", UiIcon::Flag},       {"ToStart", UiIcon::ToStart}, {"Hop", UiIcon::Hop},
    {"Flip", UiIcon::Flip},
};
}  // namespace

void UiImage::reflect(TypeBuilder<UiImage>& t) {
  t.inherit<Graphic>()
      .field("shape", &UiImage::shape,
             {{"Solid", ImageShape::Solid}, {"Rounded", ImageShape::Rounded}, {"Circle", ImageShape::Circle}})
      .field("cornerRadius", &UiImage::cornerRadius)
      .field("icon", &UiImage::icon,
             {kIconNames[0], kIconNames[1], kIconNames[2], kIconNames[3], kIconNames[4], kIconNames[5],
              kIconNames[6], kIconNames[7], kIconNames[8], kIconNames[9], kIconNames[10], kIconNames[11],
              kIconNames[12], kIconNames[13], kIconNames[14], kIconNames[15]})
      .field("shadow", &UiImage::shadow);
}

const char* toString(UiIcon icon) {
  for (const auto& [name, value] : kIconNames)
    if (value == icon) return name;
  // Reached when no row holds the value, such as an integer cast to UiIcon.
  return "?";
}

}  // namespace sl
