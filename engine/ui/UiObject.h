#pragma once
// Creating interface objects: a scene object whose transform is a RectTransform from the start.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A new active object under `parent` (keeping local values) with a rectangle transform.
SceneObject* createUiObject(std::string name, Transform* parent = nullptr);
// The object's rectangle transform, swapping its plain transform for one if needed.
RectTransform* ensureRectTransform(SceneObject* object);

}  // namespace engine::ui
