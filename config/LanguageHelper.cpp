/*
 * Registers the label component with the template loader and, on Awake, copies its key's text from
 * LocalizationManager into the label, so the language file must be read before such objects are
 * created.
 */
#include "config/LanguageHelper.h"

#include "config/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"

void LanguageHelper::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry::define<LanguageHelper>("LanguageHelper").field("key", &LanguageHelper::key);
}

void LanguageHelper::Awake() {
    auto* label = getComponent<engine::ui::Text>();
    if (!label) {
        engine::log::warning("[LanguageHelper] " + name() + " has no text label for key " +
                             std::to_string(key));
        return;
    }
    label->setText(LocalizationManager::Instance().Get(key));
    // Runs after setText so that the fit is made for the new text.
    if (auto* fitter = getComponent<engine::ui::ContentSizeFitter>()) fitter->apply();
}
