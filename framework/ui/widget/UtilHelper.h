#pragma once
// Greying out whole interface subtrees, as dialogs show a button that cannot be used: every
// image gets a grey material and (optionally) stops taking touches, every text a grey colour.
// The grey materials are copies of the material asset "Shader/Gray", made on first use and kept
// for the whole run.

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/UiTypes.h"
#include "framework/ui/widget/ImageExtension.h"

namespace BaseFramework::UI {

class UtilHelper {
  public:
    static constexpr const char* kGrayMaterialPath = "Shader/Gray";
    // (200, 200, 200) out of 255, opaque.
    static constexpr engine::ui::Color txtGrayColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};

    static std::shared_ptr<engine::Material> GrayMat();
    static std::shared_ptr<engine::Material> HalfGrayMat();

    // grayTxt and normalTxt of (0, 0, 0, 0) stand for the default colours.
    static void UIGrayAndRayCast(engine::SceneObject* target, ImageExtension::ImageState state,
                                 bool applyRaycast, engine::ui::Color grayTxt = engine::ui::Color(0.0f),
                                 engine::ui::Color normalTxt = engine::ui::Color(0.0f));

  private:
    static std::shared_ptr<engine::Material> MakeGray(float factor1, float factor2);

    static inline std::shared_ptr<engine::Material> grayMat;
    static inline std::shared_ptr<engine::Material> halfGrayMat;
};

}  // namespace BaseFramework::UI
