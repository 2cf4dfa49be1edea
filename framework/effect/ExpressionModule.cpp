/*
 * Resolves where an effect's template lives and shows sequence-frame effects by template name.
 * GetPool asks GetPrefabPath for a folder only while the pool of that class is not set up, so an
 * entry in otherPrefabPathDic has to be there before the class is first prepared or popped.
 */
#include "framework/effect/ExpressionModule.h"

#include <stdexcept>
#include <utility>

#include "engine/core/SceneObject.h"
#include "framework/effect/SequenceFrameAnim.h"

namespace BaseFramework {

std::map<std::string, std::string, std::less<>> ExpressionModule::otherPrefabPathDic;

std::string ExpressionModule::GetPrefabPath(const std::string& typeName) {
    static const std::pair<const char*, const char*> rules[] = {
        {"Effect_IV_", INSTANT_VIRUS_PATH}, {"Effect_ID_", INSTANT_DICE_PATH}, {"Effect_P_", PLACE_PATH},
        {"Effect_BV_", BUFF_VIRUS_PATH},    {"Effect_BD_", BUFF_DICE_PATH},    {"Effect_BS_", BOSS_PATH},
        {"Effect_MR_", MORPH_PATH},
    };
    // The prefix may stand anywhere in the name, so a namespace in front does no harm:
    // "BaseFramework::Effect_BD_Shield" still gives BUFF_DICE_PATH. These rules win over an
    // otherPrefabPathDic entry.
    for (const auto& [prefix, folder] : rules)
        if (typeName.find(prefix) != std::string::npos) return folder;
    if (auto it = otherPrefabPathDic.find(typeName); it != otherPrefabPathDic.end()) return it->second;
    throw std::invalid_argument("[ExpressionManager] [" + typeName + "] no path be specified");
}

SequenceFrameAnim* ExpressionModule::ShowSequenceFrameAnim(const std::string& vfxName,
                                                           engine::Transform* parent) {
    MonoPool<SequenceFrameAnim>& pool =
        MonoPool<SequenceFrameAnim>::instance().Init(vfxName, SEQUENCE_FRAME_ANIM_PATH);
    SequenceFrameAnim* effect = pool.Pop(vfxName);
    if (!effect) return nullptr;
    // Parented while not yet activated here, so hooks run by the activation already see the new
    // parent.
    effect->transform()->setParent(parent, false);
    effect->gameObject()->setActive(true);
    return effect;
}

}  // namespace BaseFramework
