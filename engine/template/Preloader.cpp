/*
 * Turns a JSON list of resource paths into a queue and works through it one item per update.
 * start() reads and checks the whole list before enqueue() appends it to the one Preloader system,
 * and onUpdate() moves next_ along that queue. The loaders' results are not kept here.
 */
#include "engine/template/Preloader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/template/Templates.h"

namespace engine {

namespace {

// A missing key counts as success. On failure `out` may already hold the paths before the bad one;
// parse() drops them by returning nullopt.
bool readPaths(const nlohmann::json& list, const char* key, Preloader::Item::Kind kind,
               std::vector<Preloader::Item>& out, std::string& error) {
    auto it = list.find(key);
    if (it == list.end()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    for (const nlohmann::json& path : *it) {
        if (!path.is_string() || path.get_ref<const std::string&>().empty()) {
            error = std::string("\"") + key + "\" holds " + path.dump() + ", not a resource path";
            return false;
        }
        out.push_back({kind, path.get<std::string>()});
    }
    return true;
}

}  // namespace

std::optional<std::vector<Preloader::Item>> Preloader::parse(const nlohmann::json& list, std::string& error) {
    if (!list.is_object()) {
        error = "the list is not a JSON object";
        return std::nullopt;
    }
    // Keys are checked first, so a misspelt one is an error and not a list silently ignored.
    for (const auto& [key, value] : list.items()) {
        if (key != "templates" && key != "spriteAtlases" && key != "audioClips") {
            error = "unknown key \"" + key + "\" (templates, spriteAtlases, audioClips)";
            return std::nullopt;
        }
    }
    std::vector<Item> items;
    if (!readPaths(list, "templates", Item::Kind::Template, items, error) ||
        !readPaths(list, "spriteAtlases", Item::Kind::SpriteAtlas, items, error) ||
        !readPaths(list, "audioClips", Item::Kind::AudioClip, items, error))
        return std::nullopt;
    return items;
}

bool Preloader::start(std::string_view resourcePath) {
    std::string error;
    std::shared_ptr<TextAsset> text = Resources::tryLoad<TextAsset>(resourcePath, error);
    std::optional<std::vector<Item>> items;
    if (text) {
        // The false turns off exceptions: bad text gives a discarded value, tested next.
        nlohmann::json list = nlohmann::json::parse(text->text(), nullptr, false);
        if (list.is_discarded())
            error = "not JSON";
        else
            items = parse(list, error);
    }
    // An empty object still parses to an empty vector, so it passes here and start() returns true.
    if (!items) {
        log::warning("[Preloader] cannot read the list \"" + std::string(resourcePath) + "\": " + error);
        return false;
    }
    enqueue(*items);
    return true;
}

void Preloader::enqueue(const std::vector<Item>& items) {
    Preloader* self = Engine::instance().ensureSystem<Preloader>();
    self->queue_.insert(self->queue_.end(), items.begin(), items.end());
}

void Preloader::onUpdate(float) {
    if (next_ == queue_.size()) return;
    // next_ moves on before the load, so an item that fails is not tried again.
    const Item& item = queue_[next_++];
    switch (item.kind) {
        case Item::Kind::Template:
            Templates::load(item.path);
            break;
        case Item::Kind::SpriteAtlas:
            Resources::load<SpriteAtlas>(item.path);
            break;
        case Item::Kind::AudioClip:
            Resources::load<AudioClip>(item.path);
            break;
    }
    // Finished items stay at the front until the last is done. With three items next_ goes 1, 2,
    // 3, then both are reset and pending() is 0.
    if (next_ == queue_.size()) {
        queue_.clear();
        next_ = 0;
    }
}

}  // namespace engine
