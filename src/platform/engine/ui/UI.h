#pragma once
// Spokeline UI: screen-space canvases of rect-transformed images, texts, buttons and sliders,
// an event system for pointers, and a GL overlay renderer. Read docs/ui.md for the rules.
//
//   Screen               the pixel size layouts are made for (set by the loop driver)
//   Canvas               root of a UI tree: reference resolution, scaling, sortingOrder
//   RectTransform        anchors, pivot, sizeDelta, anchoredPosition; rect(), screen corners
//   RectTransformUtility ScreenPointToLocalPointInRectangle, RectangleContainsScreenPoint
//   CanvasGroup          alpha, interactable and blocksRaycasts for a subtree
//   Graphic              colour and raycastTarget of drawn components
//   UiImage ("Image")    solid, rounded or circular shapes and procedural icons
//   Text                 DejaVu Sans text with alignment, bold and a soft shadow
//   Button               interactable, onClick, Press(); colour tints of its target graphic
//   Slider               min/max/value, wholeNumbers, onValueChanged, fill and handle
//   PointerEventData     one pointer: position, delta, press position, hit and pressed objects
//   IPointer*Handler     press, release, click and drag interfaces components implement
//   ExecuteEvents        sending an event to a handler, bubbling up the hierarchy
//   UiRaycaster          the raycast targets under a screen point, topmost first
//   EventSystem          per-frame pointer processing (an engine system)
//   UiLayout             the layout maths shared by hit tests and drawing
//   CanvasLayout         a root canvas's laid-out tree, kept and redone only on change
//   UiRenderer           draws the canvases in the overlay pass (UiRenderer.h; needs GL)
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasLayout.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/ExecuteEvents.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/PointerHandlers.h"
#include "platform/engine/ui/RaycastResult.h"
#include "platform/engine/ui/Rect.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/Screen.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiImage.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiRaycaster.h"
