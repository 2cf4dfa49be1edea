#include "screens/WorldLink.h"

#include "framework/core/Log.h"

WorldLink::Overrides& WorldLink::overrides() {
    static Overrides o;
    return o;
}

void WorldLink::ResumeFight() {
    if (auto& f = overrides().resumeFight) return f();
    BaseFramework::Log::W("WorldLink", "no world to resume");
}

void WorldLink::ShowPortal() {
    if (auto& f = overrides().showPortal) return f();
    BaseFramework::Log::W("WorldLink", "no world to open a portal in");
}

void WorldLink::ShowCollectHud(int kind) {
    if (auto& f = overrides().showCollectHud) return f(kind);
}

std::vector<glm::vec3> WorldLink::GuidePoints() {
    if (auto& f = overrides().guidePoints) return f();
    return {};
}

std::optional<glm::vec3> WorldLink::CharacterPosition() {
    if (auto& f = overrides().characterPosition) return f();
    return std::nullopt;
}
