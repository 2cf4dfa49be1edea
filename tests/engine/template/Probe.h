/*
 * Gives the template tests one component whose public members cover numbers, text, an enum,
 * vectors, lists, references and resources, and describes them to the ComponentRegistry.
 * registerOnce has to run before a template that names "Probe" is read. Loading then fills the
 * registered members, and Awake stores what it finds in a second group of members. That group is
 * not registered, so templates cannot set it and dumps do not show it.
 */
#pragma once
// A component with a field of every kind, for the template tests. Awake notes what the tree
// looked like when it ran.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateComponent.h"

namespace bftest {

enum class ProbeMode { Loop, Once };

class Probe : public engine::TemplateComponent<Probe> {
  public:
    bool flag = false;
    int count = 0;
    std::uint8_t small = 0;
    float speed = 0;
    std::string label;
    ProbeMode mode = ProbeMode::Loop;
    glm::vec4 tint{1, 1, 1, 1};
    glm::vec3 offset{0};
    glm::quat turn{1, 0, 0, 0};
    std::vector<float> weights;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Probe> buddy;
    std::vector<engine::Ref<engine::SceneObject>> targets;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::AudioClip> clip;
    engine::Ref<engine::SceneObject> spawn;

    // what Awake saw
    bool awoke = false;
    bool targetAliveAtAwake = false;
    size_t rootChildrenAtAwake = 0;
    // Shared by all probes and not reset in this class, so a test that expects an exact count
    // depends on it being zero when the test begins.
    static inline int awakeCount = 0;

    void Awake() override {
        awoke = true;
        ++awakeCount;
        targetAliveAtAwake = target.alive();
        // Counts the direct children of the topmost transform, not of this object. In a copy of
        // Character/Player each probe should see 2, Body and Shield.
        rootChildrenAtAwake = transform()->root()->childCount();
    }

    // Can be called repeatedly: the static's initializer runs once, and a second define of Probe
    // would throw.
    static void registerOnce() {
        static const bool done = [] {
            engine::ComponentRegistry::define<Probe>("Probe")
                .field("flag", &Probe::flag)
                .field("count", &Probe::count)
                .field("small", &Probe::small)
                .field("speed", &Probe::speed)
                .field("label", &Probe::label)
                .enumField("mode", &Probe::mode, {{"Loop", ProbeMode::Loop}, {"Once", ProbeMode::Once}})
                .colorField("tint", &Probe::tint)
                .field("offset", &Probe::offset)
                .field("turn", &Probe::turn)
                .field("weights", &Probe::weights)
                .field("target", &Probe::target)
                .field("buddy", &Probe::buddy)
                .field("targets", &Probe::targets)
                .field("icon", &Probe::icon)
                .field("clip", &Probe::clip)
                .templateField("spawn", &Probe::spawn);
            return true;
        }();
        (void)done;
    }
};

}  // namespace bftest
