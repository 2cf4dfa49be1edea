#include "screens/Effect_P_MineralPop.h"

#include <exception>
#include <string>

#include "engine/template/ComponentRegistry.h"
#include "framework/core/Log.h"
#include "framework/effect/ExpressionModule.h"

using namespace BaseFramework;

Effect_P_MineralPop* Effect_P_MineralPop::PopOver(engine::Transform* slot) {
    if (!slot) return nullptr;
    Effect_P_MineralPop* pop = nullptr;
    try {
        pop = ExpressionModule::PopEffect<Effect_P_MineralPop>();
    } catch (const std::exception& e) {
        // Without its template the new slot still shows; only the flourish is lost.
        Log::W("Effect_P_MineralPop", "no pop: {0}", std::string(e.what()));
        return nullptr;
    }
    if (!pop) return nullptr;
    pop->ShowInLocalPos(slot, glm::vec3(0.0f));
    // Drawn over the slot's icon and count.
    pop->transform()->setAsLastSibling();
    return pop;
}

void Effect_P_MineralPop::RegisterTemplateFields() {
    engine::ComponentRegistry::define<Effect_P_MineralPop>("Effect_P_MineralPop")
        .field("showTime", &Effect_P_MineralPop::showTime);
}
