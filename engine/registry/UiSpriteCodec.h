#pragma once
// Interface images draw toolkit sprites; templates name resource sprites ("SpriteAtlas/Icons:coin"
// or a picture path). This codec turns the one into the other and remembers where each sprite it
// made came from, so the describe dump names it by the same path. A sprite made from the same
// path twice is the same sprite, so copies of a template share it.
//
//   "icon": "SpriteAtlas/Icons:coin"
//   "icon": { "sprite": "UI/Frame", "border": [8, 8, 8, 8] }   (left, bottom, right, top pixels,
//                                                              for sliced images)

#include <nlohmann/json.hpp>

#include "engine/template/FieldCodec.h"
#include "engine/ui/Sprite.h"

namespace engine::registry_detail {

struct UiSpriteCodec : ValueCodec {
    static constexpr const char* kind = "sprite";
    static ui::SpriteRef read(const nlohmann::json& j, const ReadContext& c);
    static nlohmann::json write(const ui::SpriteRef& sprite, const WriteContext&);
};

}  // namespace engine::registry_detail

namespace engine {
template <>
struct FieldCodec<ui::SpriteRef> : registry_detail::UiSpriteCodec {};
}  // namespace engine
