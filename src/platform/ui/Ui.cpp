/*
 * Builds widget objects from code. An element goes into its parent's scene as a child of the
 * parent's transform, and callers get the component, from which Owner leads to the object.
 */
#include "platform/ui/Ui.h"

#include "platform/core/Scene.h"

namespace arena::Ui {

Canvas* CreateCanvas(Scene& scene, std::string name, int sortOrder) {
    GameObject* go = scene.CreateObject(std::move(name));
    go->AddComponent<RectTransform>();
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->SetSortOrder(sortOrder);
    return canvas;
}

RectTransform* CreateElement(std::string name, RectTransform& parent) {
    GameObject* go = parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
    return go->AddComponent<RectTransform>();
}

} // namespace arena::Ui
