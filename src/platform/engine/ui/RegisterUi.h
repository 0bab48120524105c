#pragma once
// The UI module's component types, registered by the program at start-up.
namespace sl {

class TypeRegistry;

// Canvas, RectTransform, CanvasGroup, Graphic (abstract), Image, Text, Button, Slider.
void registerUiTypes(TypeRegistry& registry);

}  // namespace sl
