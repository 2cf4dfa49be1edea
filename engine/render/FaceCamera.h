#pragma once
// Turns its object to face the camera, as billboards do (the indicator over a character, a
// floating "+1"): the object takes the camera's rotation, so its x-y plane lies parallel to the
// screen and reads upright and unmirrored. `upright` keeps the object standing (it turns about
// the world's y axis only), for things that should not lean back under a high camera.
//
// The turn happens when the frame is drawn, after every update and late update, so the object
// never lags the camera by a frame whatever order the camera and the object were moved in.
// `camera` names the camera to face; without one the main camera is used.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

class FaceCamera : public ComponentBase<FaceCamera> {
  public:
    Ref<Camera> camera;
    bool upright = false;

    // Turns this object now; false when there is no camera to face.
    bool turn();
    // Turns every FaceCamera that is switched on (the render system calls it before drawing).
    static void turnAll();

    void OnEnable() override;
    void OnDisable() override;
    ~FaceCamera() override;
};

}  // namespace engine
