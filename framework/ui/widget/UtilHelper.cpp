/*
 * Greys a whole object tree by giving its images a shared material and its texts a plain colour.
 * The two grey materials are built on first use and then handed to every caller, so changing one
 * changes each image that wears it. Images go through ImageToGray, while texts are coloured here
 * directly.
 */
#include "framework/ui/widget/UtilHelper.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Log.h"
#include "framework/resource/ResourceManager.h"

namespace BaseFramework::UI {

namespace {
constexpr const char* kTag = "UtilHelper";
// The shader the renderer is asked for when the material asset is missing.
constexpr const char* kFallbackShader = "UI/Gray";
}  // namespace

std::shared_ptr<engine::Material> UtilHelper::MakeGray(float factor1, float factor2) {
    auto asset = ResourceManager::LoadAsset<engine::Material>(kGrayMaterialPath);
    if (!asset) Log::E(kTag, "grey material is missing: {0}", std::string(kGrayMaterialPath));
    // Factors are set on a copy, which keeps the full and half grey variants apart and the loaded
    // asset unchanged. A missing asset is logged and the fallback shader gets the same factors.
    auto copy =
        asset ? std::make_shared<engine::Material>(*asset) : engine::Material::create(kFallbackShader);
    copy->setFloat("_Factor1", factor1);
    copy->setFloat("_Factor2", factor2);
    return copy;
}

std::shared_ptr<engine::Material> UtilHelper::GrayMat() {
    if (!grayMat) grayMat = MakeGray(5, 0);
    return grayMat;
}

std::shared_ptr<engine::Material> UtilHelper::HalfGrayMat() {
    if (!halfGrayMat) halfGrayMat = MakeGray(4, 0.3f);
    return halfGrayMat;
}

void UtilHelper::UIGrayAndRayCast(engine::SceneObject* target, ImageExtension::ImageState state,
                                  bool applyRaycast, engine::ui::Color grayTxt, engine::ui::Color normalTxt) {
    if (!engine::isAlive(target)) return;
    using State = ImageExtension::ImageState;
    // An all-zero colour argument means that no colour was given; a caller cannot ask for fully
    // transparent black.
    const engine::ui::Color none(0.0f), white(1.0f);
    engine::ui::Color textColor;
    bool raycast = state == State::NORMAL;
    switch (state) {
        case State::NORMAL:
            textColor = normalTxt == none ? white : normalTxt;
            break;
        case State::HALF_GRAY:
            // Without a given colour, half grey leaves texts white; only full grey falls back to
            // txtGrayColor.
            textColor = grayTxt == none ? white : grayTxt;
            break;
        case State::GRAY:
            textColor = grayTxt == none ? txtGrayColor : grayTxt;
            break;
    }
    for (engine::ui::Image* image : target->getComponentsInChildren<engine::ui::Image>()) {
        ImageExtension::ImageToGray(image, state);
        // Applies to images tagged NoGray too: they keep their look but still stop taking raycasts
        // in both grey states.
        if (applyRaycast) image->setRaycastTarget(raycast);
    }
    // A tagged text is skipped in every state, NORMAL included, so its colour is never touched
    // here.
    for (engine::ui::Text* text : target->getComponentsInChildren<engine::ui::Text>())
        if (!text->gameObject()->compareTag("NoGray")) text->setColor(textColor);
}

}  // namespace BaseFramework::UI
