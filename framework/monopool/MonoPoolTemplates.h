#pragma once
// Where scene pools find their templates: the built-in resources, by path ("PoolPrototype/Bomb"
// + "/" + "BombGo"). Kept apart from MonoPool so the pool template needs no resource headers.

#include <string>

namespace engine {
class SceneObject;
}

namespace BaseFramework::MonoPoolTemplates {

// The dormant template object at `path`, or null when there is none.
engine::SceneObject* Load(const std::string& path);

// folder + "/" + name; just the name when the folder is empty.
std::string Join(const std::string& folder, const std::string& name);

}  // namespace BaseFramework::MonoPoolTemplates
