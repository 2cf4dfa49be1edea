// [engine][registry] a component of another module lists sprites (frame animations): interface
// sprites and resource sprites, shared between copies, named back by their paths in a dump

#include <gtest/gtest.h>

#include "engine/registry/UiSpriteCodec.h"
#include "engine/template/ComponentRegistry.h"
#include "tests/engine/registry/RegistryTestBase.h"
#include "tests/support/LogCapture.h"

namespace {

using bftest::RegistryTest;
using engine::Templates;

struct FrameList : engine::ComponentBase<FrameList> {
    std::vector<engine::ui::SpriteRef> frames;
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
};

TEST_F(RegistryTest, AListOfSpritesReadsSharesAndDumpsBack) {
    engine::ComponentRegistry::define<FrameList>("FrameList")
        .field("frames", &FrameList::frames)
        .field("pictures", &FrameList::pictures);
    auto copies = twoCopies("Ui/Frames");
    auto* a = copies[0]->getComponent<FrameList>();
    auto* b = copies[1]->getComponent<FrameList>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->frames.size(), 3u);
    ASSERT_NE(a->frames[0], nullptr);
    EXPECT_EQ(a->frames[0]->size(), glm::vec2(4, 4));
    EXPECT_EQ(a->frames[1]->size(), glm::vec2(4, 3));
    EXPECT_EQ(a->frames[0], a->frames[2]);  // one path, one sprite
    EXPECT_EQ(a->frames, b->frames);
    ASSERT_EQ(a->pictures.size(), 1u);
    ASSERT_NE(a->pictures[0], nullptr);
    EXPECT_FLOAT_EQ(a->pictures[0]->rect.width, 4.0f);

    auto dump = Templates::describe(*copies[0])["components"][0];
    EXPECT_EQ(dump["frames"],
              nlohmann::json::parse(R"(["SpriteAtlas/ItemAtlas:7", "SpriteAtlas/ItemAtlas:1001",
                                                        "SpriteAtlas/ItemAtlas:7"])"));
    EXPECT_EQ(dump["pictures"][0], "SpriteAtlas/ItemAtlas:1001");

    // A missing frame fails the template and names the element.
    bftest::LogCapture log;
    EXPECT_EQ(Templates::load("Bad/FrameMissing"), nullptr);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].message.find("/components/0/frames/1"), std::string::npos)
        << log.entries()[0].message;
}

}  // namespace
