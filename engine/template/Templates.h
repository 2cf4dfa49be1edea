#pragma once
// Templates (prefabs): object trees described in JSON files under the resources.
// "Character/Player.prefab.json" is loaded as "Character/Player". A loaded template is built
// once and kept dormant under an inactive holder object in the persistent scene, so none of its
// components wake; engine::instantiate copies it (references re-pointed into the copy) and the
// copy wakes once it is whole. A failed load gives null and one log line naming the file and the
// JSON pointer of the mistake; it never leaves half a tree behind.
//
// Dormant templates are real scene objects: lookups that include inactive objects
// (findObjectsOfType(true)) see them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/resources/ResourceRequest.h"

namespace engine {

class SceneObject;
class Transform;

class Templates {
  public:
    static constexpr std::string_view kSuffix = ".prefab.json";

    // The dormant template at `path`, built on first use; null when missing or broken.
    static SceneObject* load(std::string_view path);
    static std::shared_ptr<ResourceRequest<Ref<SceneObject>>> loadAsync(std::string_view path);
    // Every template under `folder` and its sub-folders, in path order; broken ones are logged
    // and left out.
    static std::vector<SceneObject*> loadAll(std::string_view folder);
    // A live copy of the template at `path` under `parent` (the active scene's top when null).
    static SceneObject* instantiate(std::string_view path, Transform* parent = nullptr);

    static bool isLoaded(std::string_view path);
    // Destroys the dormant tree; copies made from it live on. False when it is not a template.
    static bool unload(const SceneObject* root);
    static bool unload(std::string_view path);
    // The path a dormant template was loaded from; "" for any other object.
    static std::string pathOf(const SceneObject* root);
    // Template paths (without the suffix) under `folder`, in order.
    static std::vector<std::string> list(std::string_view folder);

    // Loads the template without logging: "" when it builds, else the error line's text.
    static std::string validate(std::string_view path);
    // The tree with its objects, placements and registered field values, in the file format.
    static nlohmann::json describe(const SceneObject& root);

    // Lets SceneManager::loadScene build a scene from a template of the same path.
    static void installSceneResolver();
    // Forgets every template (the engine's reset destroys the dormant trees themselves).
    static void reset();
};

}  // namespace engine
