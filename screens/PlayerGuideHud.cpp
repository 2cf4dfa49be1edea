/*
 * Turns an arrow about its z axis so that it points from the character to a target. LateUpdate
 * feeds both positions to AngleTowards and writes the result into selfPos.z, while x and y keep
 * the angles read in Awake. Without a target or a direction the arrow is left alone.
 */
#include "screens/PlayerGuideHud.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "data/PlayerData.h"
#include "screens/GuideModule.h"
#include "screens/WorldLink.h"

engine::Transform* PlayerGuideHud::Arrow() const {
    return arrow ? arrow.get() : transform();
}

void PlayerGuideHud::Awake() {
    _instance = this;
    selfPos = Arrow()->eulerAngles();
}

void PlayerGuideHud::OnDestroy() {
    // Clears the reference only if it is still this object, so a newer arrow that has already
    // woken stays registered.
    if (_instance.get() == this) _instance.reset();
}

void PlayerGuideHud::OnSceneChanged() {
    if (PlayerData::counterInfo().guideStep == 3) GuideModule::instance()->Guide4();
}

glm::vec3 PlayerGuideHud::CharacterPosition() {
    if (std::optional<glm::vec3> p = WorldLink::CharacterPosition()) return *p;
    if (PlayerGuideHud* self = Instance()) return self->transform()->position();
    return glm::vec3(0.0f);
}

std::optional<float> PlayerGuideHud::AngleTowards(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d = from - to;
    float length = glm::length(d);
    // Standing on the target gives no direction: keep the last one.
    if (!(length > 0.0f)) return std::nullopt;
    d /= length;
    // The clamp keeps rounding from pushing d.z past 1, where acos gives NaN. From (3, 0, 0) to
    // the origin d is (1, 0, 0), giving 90; from (-3, 0, 0) it gives -90.
    float angle = std::acos(std::clamp(d.z, -1.0f, 1.0f)) * 57.29578f;
    return d.x < 0.0f ? -angle : angle;
}

void PlayerGuideHud::LateUpdate() {
    if (targetPos == glm::vec3(0.0f)) return;
    std::optional<float> angle = AngleTowards(CharacterPosition(), targetPos);
    if (!angle) return;
    selfPos.z = *angle;
    Arrow()->setEulerAngles(selfPos);
}

void PlayerGuideHud::RegisterTemplateFields() {
    engine::ComponentRegistry::define<PlayerGuideHud>("PlayerGuideHud")
        .field("arrow", &PlayerGuideHud::arrow);
}
