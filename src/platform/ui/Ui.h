#pragma once
// The retained widget model. The GameObject hierarchy is the widget tree: a
// Canvas at its root, a RectTransform on every widget, and parts beside it
// (Image, Text, CanvasGroup, RectMask, the layout components) and controls
// (Button, Toggle, Slider, InputField, ScrollRect). Sibling order is draw
// order: later siblings, and children, draw on top. Nothing here draws: the
// renderer reads CollectDrawList (UiTree.h). Pointer input goes through the
// UiEventSystem.
//
// Coordinates: canvas units and screen pixels, origin bottom-left, +Y up.
//
// Per-frame cost: none. Layout is cached and redone only after a change (see
// RectTransform.h); the event system works only when events come in.
//
// Limitations: the Transform's rotation is neither laid out nor hit-tested
// (a renderer may still draw it); no text measuring, so layout groups size
// rows by their LayoutElement or their own size; rectangular clipping only;
// no hover states, keyboard navigation, animation transitions, elastic or
// inertial scrolling, multi-line input fields or nested-canvas sorting; a
// widget's subtree must carry RectTransforms all the way down (an object
// without one cuts its subtree out of layout, drawing and hits).
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiTree.h"

namespace arena {

class Scene;

namespace Ui {
// A new root object with a RectTransform and a Canvas.
Canvas* CreateCanvas(Scene& scene, std::string name, int sortOrder = 0);
// A new object with a RectTransform under `parent`'s object.
RectTransform* CreateElement(std::string name, RectTransform& parent);
} // namespace Ui

} // namespace arena
