// [engine][physics] the character mover: collide and slide, contact reports

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Walks a capsule mover into boxes with repeated move calls, then checks where it ended and what
// it reported. A HitRecorder added to the mover's own object collects the contact callbacks, and
// the tests read it straight after move, with no simulation step between. Positions at a wall are
// mostly checked from two sides: the upper limit is exact contact, the lower one leaves room for
// the skin. The second half puts low obstacles on a ground plane and varies the step offset to see
// whether the mover climbs or stops.
class HitRecorder : public ComponentBase<HitRecorder> {
  public:
    // Grows over the whole test and is not cleared between moves, so sizes are running totals.
    std::vector<ControllerColliderHit> hits;
    bool destroyTouched = false;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit);
        // The hit is stored before its object goes, so the count stays right. The pointers inside
        // that stored hit must not be followed afterwards.
        if (destroyTouched) destroyImmediate(hit.gameObject);
    }
};

class CharacterControllerTest : public physicstest::PhysicsTest {
  protected:
    // A wall whose face towards the origin lies at x = face.
    SceneObject* wall(float face, float thickness = 1.0f) {
        // The box is given by centre and full size: face 1 and thickness 1 put the centre at 1.5,
        // so it fills x from 1 to 2. It runs from z = -10 to 10, long enough to slide along
        // without reaching an end.
        return box("wall", {face + thickness / 2, 1, 0}, {thickness, 2, 20});
    }
};

TEST_F(CharacterControllerTest, SlidesAlongAWallCannotPassItAndReportsIt) {
    auto* w = wall(1.0f);
    auto* cc = mover({0, 0, 0});
    auto* rec = cc->gameObject()->addComponent<HitRecorder>();
    for (int i = 0; i < 20; ++i) {
        cc->move({0.2f, 0, 0.2f});
        // Checked after each step, so a mover that passed the wall and was pushed back later would
        // still fail. With radius 0.5 and the face at 1, contact is at x = 0.5.
        ASSERT_LE(cc->transform()->position().x, 0.5f) << "step " << i;
    }
    glm::vec3 p = cc->transform()->position();
    EXPECT_GT(p.x, 0.45f);          // stays at the wall, a skin away
    EXPECT_GT(p.z, 3.5f);           // kept walking along it (4 asked)
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);  // no drift up or down
    EXPECT_TRUE(hasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    ASSERT_FALSE(rec->hits.empty());
    const auto& hit = rec->hits.back();
    EXPECT_EQ(hit.collider, w->getComponent<BoxCollider>());
    EXPECT_EQ(hit.gameObject, w);
    EXPECT_EQ(hit.controller, cc);
    EXPECT_FALSE(hit.hasRigidbody());
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-2f);
    // This is the length of the move asked for, sqrt(0.2² + 0.2²) = 0.283, not the shorter way
    // left after the wall took the x part.
    EXPECT_NEAR(hit.moveLength, std::sqrt(0.08f), 1e-5f);
}

TEST_F(CharacterControllerTest, CannotTunnelThroughAThinWallInOneLongMove) {
    // The wall fills only x from 1 to 1.05, so a mover placed at x = 10 overlaps nothing. Testing
    // the end position alone would miss it; the path has to be swept.
    wall(1.0f, 0.05f);
    auto* cc = mover({0, 0, 0});
    cc->move({10, 0, 0});
    EXPECT_LE(cc->transform()->position().x, 0.5f);
    EXPECT_GT(cc->transform()->position().x, 0.45f);
    // This one starts already at the wall, where a sweep has almost no distance left before
    // contact.
    cc->move({10, 0, 0});
    EXPECT_LE(cc->transform()->position().x, 0.5f);
}

TEST_F(CharacterControllerTest, MovesFreelyWithoutObstaclesAndOverTheGround) {
    // The ground's top is at y = 0, exactly at the mover's feet. Walking over it must neither
    // report a hit nor set a flag, or level walking would look like a collision.
    box("ground", {0, -0.5f, 0}, {50, 1, 50})->setTag("Ground");
    auto* cc = mover({0, 0, 0});
    auto* rec = cc->gameObject()->addComponent<HitRecorder>();
    for (int i = 0; i < 10; ++i) cc->move({0.3f, 0, -0.1f});
    glm::vec3 p = cc->transform()->position();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_TRUE(rec->hits.empty());
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::None);
}

TEST_F(CharacterControllerTest, StopsInACornerWithoutPassingEitherWall) {
    wall(1.0f);
    box("back", {0, 1, 1.5f}, {20, 2, 1});  // face at z = 1
    auto* cc = mover({0, 0, 0});
    auto* rec = cc->gameObject()->addComponent<HitRecorder>();
    // Asks for 6 along x and 4 along z, far beyond both faces. Sliding off one wall leads into the
    // other, so the slide must not carry the mover through the second.
    for (int i = 0; i < 20; ++i) cc->move({0.3f, 0, 0.2f});
    glm::vec3 p = cc->transform()->position();
    EXPECT_LE(p.x, 0.5f);
    EXPECT_LE(p.z, 0.5f);
    EXPECT_GT(p.x, 0.4f);
    EXPECT_GT(p.z, 0.4f);
    std::vector<std::string> touched;
    // Compares names without regard to order or count, because both walls may be reported again in
    // later moves.
    for (auto& h : rec->hits) touched.push_back(h.gameObject->name());
    EXPECT_NE(std::find(touched.begin(), touched.end(), "wall"), touched.end());
    EXPECT_NE(std::find(touched.begin(), touched.end(), "back"), touched.end());
}

TEST_F(CharacterControllerTest, EachColliderIsReportedOncePerMove) {
    wall(1.0f);
    auto* cc = mover({0.4f, 0, 0});
    auto* rec = cc->gameObject()->addComponent<HitRecorder>();
    // Contact is at x = 0.5, only 0.1 away, so most of the move is left over at the wall. The
    // small z part keeps it sliding there, and meeting the same collider again within one move
    // must not add a second report.
    cc->move({0.5f, 0, 0.01f});
    EXPECT_EQ(rec->hits.size(), 1u);
    cc->move({0.5f, 0, 0.01f});
    EXPECT_EQ(rec->hits.size(), 2u);
}

TEST_F(CharacterControllerTest, WalksThroughTriggersAndReportsBodiesItHits) {
    box("zone", {1.5f, 1, 0}, {1, 2, 1})->getComponent<BoxCollider>()->setTrigger(true);
    auto* crate = box("crate", {4, 1, 0}, {1, 2, 1});
    crate->addComponent<Rigidbody>()->setUseGravity(false);
    auto* cc = mover({0, 0, 0});
    auto* rec = cc->gameObject()->addComponent<HitRecorder>();
    // Asks for 3.6. The zone fills x from 1 to 2, and the crate's near face is at 3.5, so a mover
    // of radius 0.5 stops at 3.0.
    for (int i = 0; i < 12; ++i) cc->move({0.3f, 0, 0});
    EXPECT_NEAR(cc->transform()->position().x, 3.0f, 0.03f);  // passed the zone, stopped at the crate
    ASSERT_FALSE(rec->hits.empty());
    for (auto& h : rec->hits) EXPECT_EQ(h.gameObject, crate);
    EXPECT_TRUE(rec->hits[0].hasRigidbody());
    EXPECT_EQ(rec->hits[0].rigidbody, crate->getComponent<Rigidbody>());
}

TEST_F(CharacterControllerTest, ScaleShrinksTheCapsule) {
    wall(1.0f);
    auto* cc = mover({0, 0, 0});
    // Scale 0.3 turns the radius of 0.5 into 0.15, which moves the contact from x = 0.5 to 0.85.
    cc->transform()->setLocalScale(glm::vec3(0.3f));
    for (int i = 0; i < 10; ++i) cc->move({0.2f, 0, 0});
    EXPECT_LE(cc->transform()->position().x, 0.85f);
    EXPECT_GT(cc->transform()->position().x, 0.8f);
}

TEST_F(CharacterControllerTest, StartingInsideAColliderPushesOut) {
    box("block", {0.8f, 1, 0}, {1, 2, 1});  // face at x = 0.3, mover reaches 0.5
    auto* cc = mover({0, 0, 0});
    auto* rec = cc->gameObject()->addComponent<HitRecorder>();
    // The move itself has no x part, so the change in x comes from the push-out alone: face 0.3
    // minus radius 0.5 gives -0.2.
    cc->move({0, 0, 0.01f});
    EXPECT_LE(cc->transform()->position().x, -0.19f);
    EXPECT_EQ(rec->hits.size(), 1u);
}

TEST_F(CharacterControllerTest, CallbackMayDestroyWhatWasTouched) {
    wall(1.0f);
    auto* cc = mover({0, 0, 0});
    auto* rec = cc->gameObject()->addComponent<HitRecorder>();
    rec->destroyTouched = true;
    // Added after rec, so its callback comes later. By then the object is destroyed and the report
    // must be dropped rather than handed on with a dead pointer.
    auto* second = cc->gameObject()->addComponent<HitRecorder>();
    cc->move({1, 0, 0});
    EXPECT_EQ(rec->hits.size(), 1u);
    EXPECT_TRUE(second->hits.empty());  // the wall was gone before its turn
    // With the wall gone the move is unhindered: about 0.5 from the first stop plus 1 gives 1.5,
    // less a skin.
    cc->move({1, 0, 0});
    EXPECT_NEAR(cc->transform()->position().x, 1.5f, 0.03f);
}

TEST_F(CharacterControllerTest, DisabledMoverDoesNotMove) {
    bftest::LogCapture log;
    wall(1.0f);
    auto* cc = mover({0, 0, 0});
    cc->setEnabled(false);
    cc->move({3, 0, 0});
    EXPECT_EQ(cc->transform()->position(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(log.contains(LogChannel::Warning, "disabled or inactive"));
    cc->setEnabled(true);
    cc->move({3, 0, 0});
    EXPECT_LE(cc->transform()->position().x, 0.5f);
}

TEST_F(CharacterControllerTest, QueriesFindTheMoverWhereItWalked) {
    auto* cc = mover({0, 0, 0});
    cc->move({5, 0, 0});
    // No step runs between the move and the query, so move itself has to bring the collider up to
    // date. The old place is checked as well, in case a stale copy stayed behind.
    auto found = Physics::overlapSphere({5, 1, 0}, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], cc);
    EXPECT_TRUE(Physics::overlapSphere({0, 1, 0}, 0.1f).empty());
}

}  // namespace

namespace {

class StepOffsetTest : public physicstest::PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        box("ground", {0, -0.5f, 0}, {50, 1, 50})->setTag("Ground");
    }
    // A slim mover (radius 0.1, so its round bottom rides over nothing higher than that) walks 4
    // units along +x over an obstacle of `height` whose near face is at x = 1.9.
    glm::vec3 walkOver(float height, float stepOffset, std::vector<std::string>* touched = nullptr) {
        box("piece", {2, height / 2, 0}, {0.2f, height, 0.2f});
        auto* cc = mover({0, 0, 0}, 0.1f, 1.0f);
        // Set before the first move, as the walk below depends on it.
        cc->setStepOffset(stepOffset);
        auto* rec = cc->gameObject()->addComponent<HitRecorder>();
        for (int i = 0; i < 40; ++i) cc->move({0.1f, 0, 0});
        if (touched)
            for (auto& h : rec->hits) touched->push_back(h.gameObject->name());
        return cc->transform()->position();
    }
};

TEST_F(StepOffsetTest, StepsOverSomethingLowAndReportsIt) {
    std::vector<std::string> touched;
    glm::vec3 p = walkOver(0.2f, 0.3f, &touched);
    EXPECT_GT(p.x, 3.9f);  // lost no more than a skin or two at the piece
    EXPECT_GT(p.y, 0.2f);  // on top of it, and it stays up there: there is no gravity
    // The mover ends near the piece's top at 0.2, not at the full step height of 0.3, so it was
    // set down again after being lifted.
    EXPECT_LT(p.y, 0.3f);
    EXPECT_NE(std::find(touched.begin(), touched.end(), "piece"), touched.end());
}

// The label also becomes part of the test's name, so it may hold only letters and digits.
struct BlockCase {
    const char* label;
    float height, stepOffset;
};

class StepBlocked : public StepOffsetTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(StepBlocked, StopsInFrontOfIt) {
    glm::vec3 p = walkOver(GetParam().height, GetParam().stepOffset);
    // The near face at 1.9 minus the radius 0.1 gives 1.8 as the contact.
    EXPECT_LE(p.x, 1.8f);
    EXPECT_GT(p.x, 1.7f);
    // A step that was tried and failed must leave no height behind.
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

// The first obstacle is higher than the step allows. The second is the height climbed in the test
// above, and stops the mover only because the offset is 0.
INSTANTIATE_TEST_SUITE_P(Obstacles, StepBlocked,
                         ::testing::Values(BlockCase{"TallerThanTheStep", 0.5f, 0.3f},
                                           BlockCase{"NoStepping", 0.2f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StepOffsetTest, ASmallScaledMoverStillStepsOverALoosePiece) {
    // The cube's top is at 0.2, a third of the scaled mover's height of 0.6. The step offset is
    // left at its default here.
    box("piece", {1, 0.1f, 0}, glm::vec3(0.2f));
    auto* cc = mover({0, 0, 0});
    cc->transform()->setLocalScale(glm::vec3(0.3f));
    for (int i = 0; i < 20; ++i) cc->move({0.1f, 0, 0});
    EXPECT_GT(cc->transform()->position().x, 1.9f);
}

}  // namespace
