/*
 * Replaces the tree instances of a level's terrain with rock objects once, at start, then
 * deactivates itself. The terrain reference comes from the template through the registered field.
 */
#include "world/SceneTerrainEditor.h"

#include "engine/core/Engine.h"
#include "engine/render/Terrain.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/core/Log.h"
#include "framework/resource/ResourceManager.h"

void SceneTerrainEditor::RegisterTemplateFields() {
    engine::ComponentRegistry::define<SceneTerrainEditor>("SceneTerrainEditor")
        .field("terrain", &SceneTerrainEditor::terrain);
}

void SceneTerrainEditor::Start() {
    const glm::vec3 offset = transform()->position();
    engine::Terrain* land = terrain ? terrain->getComponent<engine::Terrain>() : nullptr;
    engine::SceneObject* rock = BaseFramework::ResourceManager::LoadAsset<engine::SceneObject>(kRockTemplate);
    if (!land || !rock) {
        BaseFramework::Log::W("SceneTerrainEditor", "{0}: no terrain or no {1}", gameObject()->name(),
                              kRockTemplate);
    } else {
        // The rocks go where this editor lives, so they leave with the level.
        engine::Transform* parent = transform()->parent();
        // The rocks are siblings of this object, not children, so switching it off at the end
        // leaves them visible.
        for (const engine::TreeInstance& tree : land->trees()) {
            engine::SceneObject* copy = engine::instantiate(*rock, parent, false);
            engine::Transform* t = copy->transform();
            // Tree positions are fractions of the terrain size: (0.5, 0, 0.25) becomes (500, 0,
            // 250), and an offset of (10, 0, 0) makes it (510, 0, 250) in world space.
            t->setPosition(tree.position * kTerrainSize + offset);
            t->setRotation(engine::Transform::eulerToQuat(glm::vec3(0.0f, tree.rotation, 0.0f)));
            t->setLocalScale(glm::vec3(1.0f));
        }
    }
    // Also reached when the terrain or the rock is missing, so the object ends up inactive either
    // way.
    gameObject()->setActive(false);
}
