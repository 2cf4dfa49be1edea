#pragma once
// A process-wide shelf of shared objects by name. Register<T> puts an object under T's short
// class name; Get<T> finds it again, or loads the built-in resource "AssetsRes/" + that name (a
// number appended for an order) as a T when T is a resource kind, and keeps what it found, also
// when it found nothing.
//   DataHub::Register<GameSettings>(settings);
//   auto icons = DataHub::Get<engine::SpriteAtlas>(2);   // "AssetsRes/SpriteAtlas2"

#include <any>
#include <climits>
#include <map>
#include <stdexcept>
#include <string>

#include "framework/pool/TypeNames.h"
#include "framework/resource/ResourceManager.h"

namespace BaseFramework {

class DataHub {
  public:
    static constexpr const char* kResourceFolder = "AssetsRes/";
    static constexpr int kNoOrder = INT_MIN;

    // Throws std::invalid_argument when the name is taken already.
    template <class T>
    static AssetHandleT<T> Register(AssetHandleT<T> object) {
        std::string name = ShortTypeName<T>();
        if (shelf().count(name))
            throw std::invalid_argument("DataHub: \"" + name + "\" is registered already");
        shelf().emplace(std::move(name), object);
        return object;
    }

    // An object kept under another type gives none.
    template <class T>
    static AssetHandleT<T> Get(int order = kNoOrder) {
        std::string name = ShortTypeName<T>();
        if (order != kNoOrder) name += std::to_string(order);
        auto it = shelf().find(name);
        if (it == shelf().end()) it = shelf().emplace(name, Load<T>(kResourceFolder + name)).first;
        const auto* held = std::any_cast<AssetHandleT<T>>(&it->second);
        return held ? *held : AssetHandleT<T>{};
    }

    // Forgets everything (tests and engine resets).
    static void Clear() { shelf().clear(); }

  private:
    // Only resource kinds load; any other class is found only when registered.
    template <class T>
    static AssetHandleT<T> Load(const std::string& path) {
        if constexpr (std::is_same_v<T, engine::SceneObject> || requires { engine::AssetTypeOf<T>::value; })
            return ResourceManager::LoadAsset<T>(path);
        else
            return AssetHandleT<T>{};
    }

    static std::map<std::string, std::any>& shelf() {
        static std::map<std::string, std::any> objects;
        return objects;
    }
};

}  // namespace BaseFramework
