/*
 * Plays the current state's clip, mixed with the previous one during a fade, and writes the result
 * to the bound children. Each frame LateUpdate calls Advance, which checks the transitions, moves
 * the clocks and ends with Apply. Apply samples the clips into poses keyed by track path and
 * blends them. Bind has to come before the first Apply, as it finds the children and records their
 * rest pose. current_ and previous_ are indexes into states, and previous_ is -1 when no fade
 * runs.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Only the setup is copied. Bindings, parameter values and clocks start afresh, so the copy binds
// to its own children.
Animator::Animator(const Animator& other)
    : ComponentBase(other),
      parameters(other.parameters),
      states(other.states),
      transitions(other.transitions) {}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = values_.find(name);
    if (it == values_.end()) {
        if (std::find(parameters.begin(), parameters.end(), name) == parameters.end()) {
            log::warning("Animator: no parameter \"" + name + "\"", this);
            return;
        }
        // An entry is made on the first set; until then GetBool finds none and gives false.
        it = values_.emplace(name, false).first;
    }
    it->second = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : none;
}

float Animator::blendWeight() const {
    // The duration check also keeps the division below from dividing by 0. A fade at 0.05 of 0.2
    // gives 0.25.
    if (previous_ < 0 || fadeDuration_ <= 0) return 1.0f;
    return std::min(1.0f, fade_ / fadeDuration_);
}

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Awake() {
    Bind();
}

void Animator::LateUpdate() {
    Advance(Time::deltaTime());
}

void Animator::Bind() {
    bound_ = true;
    bindings_.clear();
    for (const AnimatorState& s : states)
        for (const AnimationTrack& track : s.clip.tracks) {
            // Clips often share a path; the first track that names it makes the binding.
            if (bindings_.count(track.path)) continue;
            Transform* t = track.path.empty() ? transform() : transform()->find(track.path);
            if (!t) {
                log::warning("Animator: no child \"" + track.path + "\" for clip " + s.clip.name, this);
                continue;
            }
            // The rest pose is whatever the child has now, so this must run before a clip has
            // moved it.
            bindings_[track.path] = {t, t->localPosition(), t->localScale(), t->localRotation()};
        }
}

void Animator::CheckTransitions() {
    for (const AnimatorTransition& tr : transitions) {
        if (!tr.from.empty() && tr.from != currentState()) continue;
        // Skipping the current state keeps a transition with an empty `from` from restarting its
        // clip every frame while the parameter holds.
        if (tr.to == currentState() || GetBool(tr.parameter) != tr.value) continue;
        int next = FindState(tr.to);
        if (next < 0) continue;
        // The state being left keeps its clock, so its clip plays on during the fade.
        previous_ = current_;
        previousElapsed_ = elapsed_;
        current_ = next;
        elapsed_ = 0;
        fade_ = 0;
        fadeDuration_ = tr.duration;
        // One switch per call: the first match in the list wins.
        return;
    }
}

void Animator::Advance(float dt) {
    if (states.empty()) return;
    if (!bound_) Bind();
    CheckTransitions();
    elapsed_ += dt;
    if (previous_ >= 0) {
        previousElapsed_ += dt;
        fade_ += dt;
        // With a duration of 0 this ends the fade in the call that began it, so the switch shows
        // at once.
        if (fade_ >= fadeDuration_) previous_ = -1;
    }
    Apply();
}

void Animator::Sample(int state, float elapsed, std::map<std::string, Pose>& out) const {
    const AnimationClip& clip = states[state].clip;
    float t = clip.wrap(elapsed);
    for (const AnimationTrack& track : clip.tracks) {
        // operator[] makes an empty pose on first use, so position, rotation and scale tracks of
        // one path gather in one Pose.
        Pose& p = out[track.path];
        glm::vec3 v = track.sample(t);
        switch (track.property) {
            case AnimatedProperty::Position:
                p.hasPosition = true;
                p.position = v;
                break;
            case AnimatedProperty::Rotation:
                p.hasRotation = true;
                // Keys are mixed as Euler degrees and only the result becomes a quaternion; the
                // slerp in Apply blends between clips, not keys.
                p.rotation = Transform::eulerToQuat(v);
                break;
            case AnimatedProperty::Scale:
                p.hasScale = true;
                p.scale = v;
                break;
        }
    }
}

void Animator::Apply() {
    std::map<std::string, Pose> now, before;
    Sample(current_, elapsed_, now);
    float w = blendWeight();
    if (previous_ >= 0) Sample(previous_, previousElapsed_, before);
    for (auto& [path, b] : bindings_) {
        Transform* t = b.target.get();
        if (!t) continue;
        // A property one clip leaves alone blends from or to the rest pose.
        Pose a = before.count(path) ? before[path] : Pose{};
        Pose c = now.count(path) ? now[path] : Pose{};
        glm::vec3 pa = a.hasPosition ? a.position : b.restPosition;
        glm::vec3 pc = c.hasPosition ? c.position : b.restPosition;
        glm::vec3 sa = a.hasScale ? a.scale : b.restScale;
        glm::vec3 sc = c.hasScale ? c.scale : b.restScale;
        glm::quat ra = a.hasRotation ? a.rotation : b.restRotation;
        glm::quat rc = c.hasRotation ? c.rotation : b.restRotation;
        // Without a fade both ends are made equal, so the mixes below give the current pose.
        if (previous_ < 0) {
            pa = pc;
            sa = sc;
            ra = rc;
        }
        // All three properties are written each time, even those no track moves, so values other
        // code sets on a bound child are overwritten.
        t->setLocalPosition(glm::mix(pa, pc, w));
        t->setLocalScale(glm::mix(sa, sc, w));
        t->setLocalRotation(glm::slerp(ra, rc, w));
    }
}

}  // namespace engine
