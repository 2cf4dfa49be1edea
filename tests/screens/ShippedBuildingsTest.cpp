// [world][content] The shipped building templates: every loose piece is on the "Fragment" layer,
// whose pieces pass through each other while they fall (a piece left on another layer would pile
// on the rest and cost the physics step its contacts).

#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "engine/template/Templates.h"
#include "tests/screens/ScreensFixture.h"
#include "world/Fragment.h"

namespace {

class ShippedBuildingsTest : public bftest::ScreensTest {};

TEST_F(ShippedBuildingsTest, EveryPieceIsOnTheFragmentLayer) {
    std::vector<std::string> paths = engine::Templates::list("PoolPrototype/Building");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        engine::SceneObject* building = engine::Templates::load(path);
        ASSERT_NE(building, nullptr) << path;
        std::vector<Fragment*> pieces = building->getComponentsInChildren<Fragment>(true);
        EXPECT_FALSE(pieces.empty()) << path;
        for (Fragment* piece : pieces)
            EXPECT_EQ(piece->gameObject()->layer(), GameLayers::Fragment)
                << path << ": " << piece->gameObject()->name();
    }
}

}  // namespace
