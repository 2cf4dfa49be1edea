#pragma once
// One scene-object pool per expression-effect class, with the template folder taken from the
// class's name by its category prefix ("Effect_BD_Shield" -> "PoolPrototype/Expression/BuffEffect/
// Dice"); classes without a prefix are listed in otherPrefabPathDic. The pool of T is registered
// under T's full type name with the template folder + "/" + that name.
//   ExpressionModule::PrepareEffect<Effect_IV_Burst>(4);
//   ExpressionModule::PopEffect<Effect_IV_Burst>()->ShowInLocalPos(slot, {0, 40, 0});
// Sequence-frame effects are pooled by template name instead (ShowSequenceFrameAnim).
//
// A class name that matches no rule fails with std::invalid_argument
// ("[ExpressionManager] [<name>] no path be specified") when its pool is first needed.

#include <map>
#include <string>

#include "engine/core/Transform.h"
#include "framework/monopool/MonoPool.h"

namespace BaseFramework {

class SequenceFrameAnim;

class ExpressionModule {
  public:
    ExpressionModule() = delete;

    // template folders by category
    static constexpr const char* INSTANT_VIRUS_PATH = "PoolPrototype/Expression/InstantEffect/Virus";
    static constexpr const char* INSTANT_DICE_PATH = "PoolPrototype/Expression/InstantEffect/Dice";
    static constexpr const char* PLACE_PATH = "PoolPrototype/Expression/PlaceEffect";
    static constexpr const char* BUFF_VIRUS_PATH = "PoolPrototype/Expression/BuffEffect/Virus";
    static constexpr const char* BUFF_DICE_PATH = "PoolPrototype/Expression/BuffEffect/Dice";
    static constexpr const char* BOSS_PATH = "PoolPrototype/Expression/Boss";
    static constexpr const char* MORPH_PATH = "PoolPrototype/Expression/Morph";
    static constexpr const char* SEQUENCE_FRAME_ANIM_PATH =
        "PoolPrototype/Expression/InstantEffect/SequenceFrameAnim";

    // Class name -> template folder, for classes outside the categories; empty at start.
    static std::map<std::string, std::string, std::less<>> otherPrefabPathDic;

    // The template folder of an effect class, by the first rule its name matches.
    static std::string GetPrefabPath(const std::string& typeName);

    // The pool registry of T, with T's own pool set up.
    template <class T>
    static MonoPool<T>& GetPool() {
        MonoPool<T>& pool = MonoPool<T>::instance();
        const std::string name = MonoPool<T>::TypeName();
        if (!pool.IsInited(name)) pool.Init(name, GetPrefabPath(name));
        return pool;
    }

    template <class T>
    static void PrepareEffect(int count) {
        GetPool<T>().Prepare(count);
    }

    template <class T>
    static T* PopEffect() {
        return GetPool<T>().Pop();
    }

    // An instance of the sequence-frame template vfxName, under parent (local layout kept), active.
    static SequenceFrameAnim* ShowSequenceFrameAnim(const std::string& vfxName, engine::Transform* parent);
};

}  // namespace BaseFramework
