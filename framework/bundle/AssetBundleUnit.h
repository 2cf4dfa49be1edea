#pragma once
// One loaded bundle with its dependencies and the number of loads not yet released.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"

namespace BaseFramework {

struct AssetBundleUnit {
    std::string name;
    std::shared_ptr<engine::AssetBundle> assetBundle;
    // All bundles this one needs, as the manifest lists them; none when it was loaded without.
    std::optional<std::vector<std::string>> dependencies;
    int referenceCount = 0;
};

using AssetBundleUnitPtr = std::shared_ptr<AssetBundleUnit>;

}  // namespace BaseFramework
