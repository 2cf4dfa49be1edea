#pragma once
// Engine modules (physics, rendering, input, tweens, web requests, the store) plug into the frame
// through these phase hooks. Order within a frame:
//   onFrameStart (input) -> per fixed step: FixedUpdate hooks, onFixedStep -> Update hooks ->
//   onUpdate (async work, requests) -> step sequences -> LateUpdate hooks -> onLateUpdate (tweens)
//   -> end-of-frame destruction -> onEndOfFrame -> onRender.

namespace engine {

class SceneObject;
class Component;

class System {
  public:
    virtual ~System() = default;
    virtual void onFrameStart(float /*dt*/) {}
    virtual void onFixedStep(float /*fixedDt*/) {}
    virtual void onUpdate(float /*dt*/) {}
    virtual void onLateUpdate(float /*dt*/) {}
    virtual void onEndOfFrame() {}
    virtual void onRender() {}
    // Before an object's components are torn down.
    virtual void onObjectDestroyed(SceneObject&) {}
    virtual void onShutdown() {}
};

}  // namespace engine
