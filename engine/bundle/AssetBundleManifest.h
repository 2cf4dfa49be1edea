#pragma once
// The bundle manifest: which bundles each bundle needs. Stored as JSON, bundle name -> the names
// it depends on directly:  { "ui": ["common"], "level1": ["common", "ui"] }.
// getAllDependencies() follows the chains (each name once, depth first, cycles cut).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetBundleManifest {
  public:
    // Nullopt and `error` for text that is not such an object.
    static std::optional<AssetBundleManifest> parse(std::string_view json, std::string& error);
    std::string toJson() const;

    void setDependencies(const std::string& bundle, std::vector<std::string> direct);
    std::vector<std::string> getDirectDependencies(const std::string& bundle) const;
    std::vector<std::string> getAllDependencies(const std::string& bundle) const;
    std::vector<std::string> getAllAssetBundles() const;

  private:
    std::map<std::string, std::vector<std::string>> direct_;
};

}  // namespace engine
