/*
 * Restricts each drag step before applying it: frozen axes take the current world coordinate, then
 * the barriers are tested in the parent's space or in world space.
 */
#include "framework/ui/trigger/LimitDragMoveEventTrigger.h"

namespace BaseFramework::UI {

namespace {
// Equality counts on the current side only. With a barrier at 5, moving from 3 to 5 is allowed,
// but 5 to 6 and 5 to 4 both cross.
bool crosses(float current, float aim, float barrier) {
    return (current <= barrier && aim > barrier) || (current >= barrier && aim < barrier);
}
}  // namespace

glm::vec3 LimitDragMoveEventTrigger::ApplyBarriers(const glm::vec3& current, glm::vec3 aim,
                                                   const std::vector<float>& xs,
                                                   const std::vector<float>& ys) {
    // A blocked coordinate equals the current one, so later barriers find no crossing and their
    // order is irrelevant.
    for (float b : xs)
        if (crosses(current.x, aim.x, b)) aim.x = current.x;
    for (float b : ys)
        if (crosses(current.y, aim.y, b)) aim.y = current.y;
    return aim;
}

void LimitDragMoveEventTrigger::MoveTo(const glm::vec3& target) {
    engine::Transform* t = transform();
    glm::vec3 aim = target;
    glm::vec3 world = t->position();
    if (freezeX) aim.x = world.x;
    if (freezeY) aim.y = world.y;
    engine::Transform* parent = t->parent();
    if (!isLocalBarrier || !parent) {
        t->setPosition(ApplyBarriers(world, aim, barrierX, barrierY));
        return;
    }
    glm::vec3 local = parent->inverseTransformPoint(aim);
    local = ApplyBarriers(t->localPosition(), local, barrierX, barrierY);
    t->setPosition(parent->transformPoint(local));
}

}  // namespace BaseFramework::UI
