/*
 * Binds the UI component classes to their registered names, one add call per type. The name is a
 * separate string and need not match the class: UiImage is registered as "Image", so renaming a
 * class leaves its registered name alone.
 */
#include "platform/engine/ui/RegisterUi.h"

#include "platform/engine/scene/TypeRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiImage.h"

namespace sl {

void registerUiTypes(TypeRegistry& registry) {
  registry.add<Canvas>("Canvas");
  registry.add<RectTransform>("RectTransform");
  registry.add<CanvasGroup>("CanvasGroup");
  registry.add<Graphic>("Graphic");  // base of Image and Text: "@X#Graphic" refers to either
  registry.add<UiImage>("Image");
  registry.add<Text>("Text");
  registry.add<Button>("Button");
  registry.add<Slider>("Slider");
}

}  // namespace sl
