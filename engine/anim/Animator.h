#pragma once
// Plays keyframe clips on an object's children, switched by boolean parameters: each state plays
// one clip, and a transition leaves its state (or any state, with an empty `from`) when its
// parameter takes the given value, cross-fading into the new state's clip over `duration`.
// Transitions are checked in list order once per frame, after every Update, so a parameter set in
// Update shows in the same frame. Children are found by path when the animator wakes.
//
//   animator->SetBool("Moving", true);   // idle -> walk, blended over 0.15 s

#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

struct AnimatorState {
    std::string name;
    AnimationClip clip;
};

struct AnimatorTransition {
    std::string from;  // empty: from any other state
    std::string to;
    std::string parameter;
    bool value = true;
    float duration = 0.15f;
};

class Animator : public ComponentBase<Animator> {
  public:
    Animator() = default;
    Animator(const Animator& other);

    // set on the template
    std::vector<std::string> parameters;  // boolean parameters, false at start
    std::vector<AnimatorState> states;    // the first is where it starts
    std::vector<AnimatorTransition> transitions;

    // An unknown parameter is logged and ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    const std::string& currentState() const;
    // Progress of the running cross-fade, 1 when none runs.
    float blendWeight() const;

    // Advances the clips by dt and poses the children (LateUpdate calls it with the frame time).
    void Advance(float dt);

    void Awake() override;
    void LateUpdate() override;

  private:
    struct Binding {
        Ref<Transform> target;
        glm::vec3 restPosition{0.0f}, restScale{1.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Pose {
        bool hasPosition = false, hasRotation = false, hasScale = false;
        glm::vec3 position{0.0f}, scale{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    int FindState(const std::string& name) const;
    void Bind();
    void CheckTransitions();
    void Sample(int state, float elapsed, std::map<std::string, Pose>& out) const;
    void Apply();

    std::map<std::string, bool> values_;
    std::map<std::string, Binding> bindings_;
    int current_ = 0;
    int previous_ = -1;
    float elapsed_ = 0, previousElapsed_ = 0;
    float fade_ = 0, fadeDuration_ = 0;
    bool bound_ = false;
};

}  // namespace engine
