#pragma once
// Warms the caches while a loading screen is up: the templates and sounds a list names are loaded
// one per frame, so the first dialog, bomb or blast of play does not stall a frame reading and
// building files. What it loads stays cached exactly as a first use would have left it.
//
// A list is a JSON object: {"templates": ["Dialog/MainDialog", ...], "spriteAtlases":
// ["SpriteAtlas/ItemAtlas"], "audioClips": ["Audio/blast"]}, each key optional. Items load in that order
// (templates, atlases, sounds); one that fails is logged by its loader and skipped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/System.h"

namespace engine {

class Preloader : public System {
  public:
    struct Item {
        enum class Kind { Template, SpriteAtlas, AudioClip };
        Kind kind = Kind::Template;
        std::string path;
        bool operator==(const Item&) const = default;
    };

    // The items of a list; nullopt and the reason in `error` when it is not of the shape above.
    static std::optional<std::vector<Item>> parse(const nlohmann::json& list, std::string& error);
    // Queues the list stored at `resourcePath` (a text resource) behind what is queued already.
    // False, with a warning logged, when it is missing or malformed; nothing is queued then.
    static bool start(std::string_view resourcePath);
    static void enqueue(const std::vector<Item>& items);

    // Items not loaded yet.
    size_t pending() const { return queue_.size() - next_; }
    void onUpdate(float dt) override;

  private:
    std::vector<Item> queue_;
    size_t next_ = 0;
};

}  // namespace engine
