/*
 * Holds the replaceable byte source and the type-erased table cache behind the header's templates;
 * a table name must belong to one row type, since the getters cast entries back by name alone.
 */
#include "config/ConfigHelper.h"

#include "engine/resources/Resources.h"

namespace {

std::optional<std::vector<uint8_t>> fromResources(const std::string& path, std::string& error) {
    std::shared_ptr<engine::TextAsset> asset = engine::Resources::tryLoad<engine::TextAsset>(path, error);
    if (!asset) {
        if (error.empty()) error = "no resource " + path;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes = asset->bytes();
    // The table keeps its own rows; the raw file need not stay in the resource cache too.
    engine::Resources::unload<engine::TextAsset>(path);
    return bytes;
}

}  // namespace

std::string ConfigHelper::VariantName(std::string_view className, std::string_view variant) {
    std::string name(className);
    if (variant.empty()) return name;
    const std::string bean = "Bean";
    std::string replacement = std::string(variant) + bean;
    // For SceneBuildDataBean with variant "3", "Bean" is found at 14 and becomes "3Bean"; the
    // search resumes at 19, past the inserted "Bean", which would otherwise match again forever.
    for (size_t at = name.find(bean); at != std::string::npos;
         at = name.find(bean, at + replacement.size())) {
        name.replace(at, bean.size(), replacement);
    }
    return name;
}

// Tables already cached stay as they are; ClearCache makes the next request read from the new
// source.
void ConfigHelper::SetByteSource(ByteSource source) {
    Source() = source ? std::move(source) : ByteSource(fromResources);
}

// Frees the tables, so references and row pointers handed out earlier dangle.
void ConfigHelper::ClearCache() {
    _configDic().clear();
}

std::map<std::string, std::shared_ptr<const void>, std::less<>>& ConfigHelper::_configDic() {
    static std::map<std::string, std::shared_ptr<const void>, std::less<>> cache;
    return cache;
}

ConfigHelper::ByteSource& ConfigHelper::Source() {
    static ByteSource source = fromResources;
    return source;
}
