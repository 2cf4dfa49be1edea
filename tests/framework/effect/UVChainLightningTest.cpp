/*
 * Checks the shape, texture cell and lifetime of lightning bolts by reading back the points and
 * material of their line renderer; two further tests cover a scrolling texture and a random turn.
 * makeBolt() leaves the object inactive so that a test can tune it, activate() applies the tuning,
 * and GenerateBolt() draws one path or StartLightning() keeps drawing until time, a lost end point
 * or StopLightning() ends it. The fixture's line points at the renderer of the latest bolt made,
 * so assertions on an earlier bolt would read the wrong object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/template/Templates.h"
#include "framework/effect/EffectRotate.h"
#include "framework/effect/ScrollUV.h"
#include "framework/effect/UVChainLightning.h"
#include "tests/framework/effect/EffectFixture.h"

using namespace BaseFramework;

namespace {

class UVChainLightningTest : public bftest::EffectTest {
  protected:
    // An inactive bolt object: set the tuning, then wake it with activate().
    UVChainLightning* makeBolt() {
        engine::SceneObject* object = engine::SceneObject::create("Bolt");
        object->setActive(false);
        line = object->addComponent<engine::LineRenderer>();
        return object->addComponent<UVChainLightning>();
    }
    static void activate(UVChainLightning* bolt) { bolt->gameObject()->setActive(true); }
    static engine::Transform* point(const char* name, glm::vec3 at) {
        engine::SceneObject* o = engine::SceneObject::create(name);
        o->transform()->setPosition(at);
        return o->transform();
    }
    // The distance of point i from the middle of its neighbours i - half and i + half.
    float displacement(int i, int half) const {
        // This equals the sideways shift only if point i was inserted between exactly those
        // neighbours: with 65 points that holds for i = 32, half = 32 and for any odd i with half
        // = 1.
        glm::vec3 mid = (line->getPosition(i - half) + line->getPosition(i + half)) * 0.5f;
        return glm::distance(line->getPosition(i), mid);
    }

    engine::LineRenderer* line = nullptr;
};

TEST_F(UVChainLightningTest, SixGenerationsMakeSixtyFivePointsWithBoundedDisplacements) {
    for (std::uint32_t seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        UVChainLightning* bolt = makeBolt();
        activate(bolt);
        bolt->randomGenerator.Seed(seed);
        const glm::vec3 s(1, 2, 3), e(1, 2, 13);  // 10 apart
        // Each generation splits each piece in two: 2^6 = 64 pieces, hence 65 points with the ends
        // unchanged.
        bolt->GenerateBolt(s, e, 6);
        ASSERT_EQ(line->positionCount(), 65);
        EXPECT_EQ(line->getPosition(0), s);
        EXPECT_EQ(line->getPosition(64), e);
        // The first generation's midpoint sits in the middle of the list; the sixth's at every
        // odd index. Each is moved at right angles to its piece, by (u + 0.1) x offset, u in [0, 1).
        const float first = displacement(32, 32);
        EXPECT_GE(first, 0.15f - 1e-4f);
        EXPECT_LT(first, 1.65f + 1e-4f);
        for (int i = 1; i < 64; i += 2) {
            const float sixth = displacement(i, 1);
            EXPECT_GE(sixth, 0.0046875f - 1e-5f) << i;
            EXPECT_LT(sixth, 0.0515625f + 1e-5f) << i;
        }
        engine::destroyImmediate(bolt->gameObject());
    }
}

TEST_F(UVChainLightningTest, GenerationsOutsideOneToEightDrawAStraightLine) {
    for (int generations : {0, 9, -1}) {
        SCOPED_TRACE(generations);
        UVChainLightning* bolt = makeBolt();
        activate(bolt);
        bolt->GenerateBolt({0, 0, 0}, {5, 0, 0}, generations);
        ASSERT_EQ(line->positionCount(), 2);
        EXPECT_EQ(line->getPosition(0), glm::vec3(0, 0, 0));
        EXPECT_EQ(line->getPosition(1), glm::vec3(5, 0, 0));
        engine::destroyImmediate(bolt->gameObject());
    }
    UVChainLightning* bolt = makeBolt();
    activate(bolt);
    // Eight is the highest count accepted: 2^8 + 1 = 257 points.
    bolt->GenerateBolt({0, 0, 0}, {5, 0, 0}, 8);
    EXPECT_EQ(line->positionCount(), 257);
}

TEST_F(UVChainLightningTest, TheTextureCellFollowsTheAnimationMode) {
    struct Case {
        LightningBoltMode mode;
        int rows, columns;
        // The expected cell after each successive draw, starting with the first.
        std::vector<int> cells;
    };
    // Ping-pong turns at either end without showing that cell twice: 0 1 2 3 2 1 0 1. On two cells
    // it therefore looks like a loop.
    const std::vector<Case> cases = {
        {LightningBoltMode::PingPong, 2, 2, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
        {LightningBoltMode::Loop, 2, 2, {0, 1, 2, 3, 0, 1}},
        {LightningBoltMode::PingPong, 1, 2, {0, 1, 0, 1, 0}},
        {LightningBoltMode::None, 2, 2, {0, 0, 0}},
        {LightningBoltMode::Random, 1, 1, {0, 0, 0}},  // one cell: treated as None
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        UVChainLightning* bolt = makeBolt();
        bolt->animationMode = c.mode;
        bolt->matTextureRows = c.rows;
        bolt->matTextureColumns = c.columns;
        // Rows, columns and mode must be set by now: activation turns them into the texture scale
        // and cell offsets.
        activate(bolt);
        engine::Material* material = line->material();
        EXPECT_EQ(material->mainTextureScale(), glm::vec2(1.0f / c.columns, 1.0f / c.rows));
        for (size_t i = 0; i < c.cells.size(); ++i) {
            bolt->GenerateBolt({0, 0, 0}, {1, 0, 0}, 2);
            const int cell = c.cells[i];
            EXPECT_EQ(bolt->CurrentCell(), cell) << "draw " << i;
            // Cells count row by row: with two columns, cell 3 is column 1, row 1, so its offset
            // is (0.5, 0.5).
            const glm::vec2 offset(static_cast<float>(cell % c.columns) / c.columns,
                                   static_cast<float>(cell / c.columns) / c.rows);
            EXPECT_EQ(material->mainTextureOffset(), offset) << "draw " << i;
        }
        engine::destroyImmediate(bolt->gameObject());
    }
}

TEST_F(UVChainLightningTest, SheetSizesBelowOneBecomeOneAndRandomOnOneCellBecomesNone) {
    UVChainLightning* bolt = makeBolt();
    bolt->matTextureRows = 0;
    bolt->matTextureColumns = -3;
    bolt->animationMode = LightningBoltMode::Random;
    activate(bolt);
    EXPECT_EQ(bolt->matTextureRows, 1);
    EXPECT_EQ(bolt->matTextureColumns, 1);
    EXPECT_EQ(bolt->animationMode, LightningBoltMode::None);
    // One offset is kept per cell, so a sheet of 1 x 1 has one.
    EXPECT_EQ(bolt->matTextureOffset.size(), 1u);
}

TEST_F(UVChainLightningTest, ABoltRegeneratesUntilItsDurationEndsOrAnEndPointGoes) {
    UVChainLightning* bolt = makeBolt();
    bolt->multDuration = 0.5f;
    bolt->onceDuration = 0.1f;
    activate(bolt);
    engine::Transform* from = point("From", {0, 0, 0});
    engine::Transform* to = point("To", {3, 0, 0});
    bolt->StartLightning(from, to);
    EXPECT_EQ(line->positionCount(), 65);  // drawn at once
    EXPECT_TRUE(bolt->IsRunning());

    // A new path at each regeneration, following the end point as it moves.
    const glm::vec3 before = line->getPosition(32);
    to->setPosition({3, 3, 0});
    // Four frames of 1/30 s are 0.133 s, past the 0.1 s between paths, so at least one redraw has
    // happened.
    frames(4);
    EXPECT_NE(line->getPosition(32), before);
    EXPECT_EQ(line->getPosition(64), glm::vec3(3, 3, 0));
    frames(12);  // 0.53 s in all
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_FALSE(bolt->IsRunning());

    // With no time limit, destroying the end point clears the line at the next regeneration.
    bolt->multDuration = 100;
    bolt->StartLightning(from, to);
    // Two frames, 0.067 s, end before the first redraw, so the end point goes while the first path
    // is showing.
    frames(2);
    ASSERT_EQ(line->positionCount(), 65);
    engine::destroy(to->gameObject());
    frames(4);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_FALSE(bolt->IsRunning());

    // A missing end point at the start, and an explicit stop, clear it at once.
    bolt->StartLightning(from, nullptr);
    EXPECT_EQ(line->positionCount(), 0);
    bolt->StartLightning(from, point("Other", {1, 1, 1}));
    ASSERT_EQ(line->positionCount(), 65);
    bolt->StopLightning();
    EXPECT_EQ(line->positionCount(), 0);
    // The line must stay empty: a stop that left the redraw running could fill it again.
    frames(3);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(UVChainLightningTest,
       ATemplateWithItsOwnEndPointsRunsByItselfAndCodeStartedBoltsSurviveTheFirstFrame) {
    engine::SceneObject* copy = engine::Templates::instantiate("Effects/SelfBolt");
    ASSERT_NE(copy, nullptr);
    auto* bolt = copy->getComponent<UVChainLightning>();
    auto* selfLine = copy->getComponent<engine::LineRenderer>();
    // Start runs on the first frame and launches the bolt from the template's end points.
    frames(1);
    EXPECT_EQ(bolt->multDuration, 100);
    // Nine points come from three generations, 2^3 + 1.
    ASSERT_EQ(selfLine->positionCount(), 9);
    EXPECT_EQ(selfLine->getPosition(8), glm::vec3(4, 0, 0));
    EXPECT_EQ(bolt->startPoint->gameObject()->transform()->parent(), copy->transform());  // the copy's own

    // Without end points on the template, Start leaves a bolt that code started alone.
    UVChainLightning* coded = makeBolt();
    activate(coded);
    coded->multDuration = 0.3f;
    // Started before the object's first frame, so Start runs afterwards and could overwrite the
    // bolt; the unchanged 0.3 shows that it did not.
    coded->StartLightning(point("A", {0, 0, 0}), point("B", {0, 2, 0}));
    frames(1);
    EXPECT_EQ(line->positionCount(), 65);
    EXPECT_EQ(coded->multDuration, 0.3f);
}

TEST_F(UVChainLightningTest, ScrollUVWrapsToZeroAfterOneTextureLength) {
    engine::SceneObject* object = engine::SceneObject::create("Portal");
    object->setActive(false);
    auto* renderer = object->addComponent<engine::MeshRenderer>();
    auto shared = engine::Material::create("Unlit");
    renderer->setSharedMaterial(shared);
    auto* scroll = object->addComponent<ScrollUV>();
    object->setActive(true);

    float highest = 0;
    int wrappedAt = -1;
    // Ten frames beyond the expected wrap, so that offsets after it are compared too.
    for (int frame = 1; frame <= 70; ++frame) {
        frames(1);
        // Keeps the first drop: highest never falls, so each later offset below it would match
        // again.
        if (scroll->offset < highest && wrappedAt < 0) wrappedAt = frame;
        highest = std::max(highest, scroll->offset);
        EXPECT_EQ(renderer->material()->getVector("_MainTex_ST"), glm::vec4(1, 1, 0, scroll->offset));
    }
    // 0.5 per second at 1/30 s frames: 1/60 a frame, so 1 is reached after 2 s (frame 60, or 61
    // as single-precision sums fall just short) and becomes 0, not the fraction beyond.
    EXPECT_GE(wrappedAt, 60);
    EXPECT_LE(wrappedAt, 61);
    // The last offset before the wrap is about 59/60 = 0.983, just above this bound.
    EXPECT_GT(highest, 0.98f);
    EXPECT_LT(highest, 1.0f);
    EXPECT_EQ(shared->getVector("_MainTex_ST"), glm::vec4(1, 1, 0, 0));  // others keep theirs
}

TEST_F(UVChainLightningTest, EffectRotateTurnsOnlyAboutZEachTimeItIsShown) {
    engine::SceneObject* object = engine::SceneObject::create("Gem");
    object->setActive(false);
    object->addComponent<EffectRotate>();
    std::vector<float> angles;
    for (int i = 0; i < 4; ++i) {
        // Each activation draws a new angle, so switching the object off and on is what varies the
        // turn.
        object->setActive(true);
        const glm::vec3 euler = object->transform()->localEulerAngles();
        EXPECT_NEAR(euler.x, 0, 1e-3f);
        EXPECT_NEAR(euler.y, 0, 1e-3f);
        angles.push_back(euler.z);
        object->setActive(false);
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_GT(angles.back() - angles.front(), 1.0f);  // four random turns are not all the same
}

}  // namespace
