/*
 * Converts the dependency table to and from JSON and answers queries on it. Parsing fills a local
 * manifest and returns it only when every entry has the right shape. Queries read the sorted map,
 * and a name without an entry counts as having no dependencies.
 */
#include "engine/bundle/AssetBundleManifest.h"

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<AssetBundleManifest> AssetBundleManifest::parse(std::string_view json, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the manifest is not a JSON object";
        return std::nullopt;
    }
    AssetBundleManifest m;
    for (auto& [name, deps] : doc.items()) {
        if (!deps.is_array()) {
            error = "the dependencies of '" + name + "' are not a list";
            return std::nullopt;
        }
        std::vector<std::string> list;
        for (auto& d : deps) {
            if (!d.is_string()) {
                error = "a dependency of '" + name + "' is not a name";
                return std::nullopt;
            }
            list.push_back(d.get<std::string>());
        }
        m.direct_[name] = std::move(list);
    }
    return m;
}

std::string AssetBundleManifest::toJson() const {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [name, deps] : direct_) doc[name] = deps;
    return doc.dump(2);
}

void AssetBundleManifest::setDependencies(const std::string& bundle, std::vector<std::string> direct) {
    direct_[bundle] = std::move(direct);
}

std::vector<std::string> AssetBundleManifest::getDirectDependencies(const std::string& bundle) const {
    auto it = direct_.find(bundle);
    return it == direct_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> AssetBundleManifest::getAllDependencies(const std::string& bundle) const {
    std::vector<std::string> out;
    // Starting with the bundle itself in seen keeps it out of its own result: if a needs b and b
    // needs a, the answer for a is just b.
    std::set<std::string> seen{bundle};
    std::function<void(const std::string&)> visit = [&](const std::string& b) {
        for (const std::string& d : getDirectDependencies(b)) {
            if (!seen.insert(d).second) continue;
            // A name is listed before its own dependencies: if a needs b and b needs c, the result
            // is b, then c, which is not a dependencies-first order.
            out.push_back(d);
            visit(d);
        }
    };
    visit(bundle);
    return out;
}

std::vector<std::string> AssetBundleManifest::getAllAssetBundles() const {
    std::vector<std::string> out;
    // Lists only names that have their own entry; one that appears just as a dependency is left
    // out.
    for (auto& [name, deps] : direct_) out.push_back(name);
    return out;
}

}  // namespace engine
