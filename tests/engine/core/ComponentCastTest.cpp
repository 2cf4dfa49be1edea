// [engine][core] component lookups by class answer as dynamic_cast would, asked again and again

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
class Shape : public ComponentBase<Shape> {};
class Box : public ComponentBase<Box, Shape> {};
class Ball : public ComponentBase<Ball, Shape> {};
// Component first, another base beside it: the cast to the interface moves the pointer.
class Speaker : public ComponentBase<Speaker>, public Listener {};

class ComponentCastTest : public bftest::EngineTest {};

TEST_F(ComponentCastTest, EachClassAnswersForItselfAndItsBasesOnly) {
    auto* o = SceneObject::create("Things");
    Box* box = o->addComponent<Box>();
    Ball* ball = o->addComponent<Ball>();
    Speaker* speaker = o->addComponent<Speaker>();
    struct Case {
        Component* c;
        bool shape, box, ball, listener;
    };
    const Case cases[] = {
        {box, true, true, false, false},
        {ball, true, false, true, false},
        {speaker, false, false, false, true},
        {o->transform(), false, false, false, false},
    };
    // Twice over, in turns: the second round answers from what the first one learnt.
    for (int round = 0; round < 2; ++round)
        for (const Case& k : cases) {
            EXPECT_EQ(componentCast<Shape>(k.c) != nullptr, k.shape) << round;
            EXPECT_EQ(componentCast<Box>(k.c) != nullptr, k.box) << round;
            EXPECT_EQ(componentCast<Ball>(k.c) != nullptr, k.ball) << round;
            EXPECT_EQ(componentCast<Listener>(k.c), dynamic_cast<Listener*>(k.c)) << round;
            EXPECT_EQ(componentCast<Listener>(k.c) != nullptr, k.listener) << round;
            EXPECT_EQ(componentCast<Shape>(k.c), dynamic_cast<Shape*>(k.c)) << round;
        }
    EXPECT_EQ(componentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(o->getComponent<Ball>(), ball);
    EXPECT_EQ(o->getComponents<Shape>(), (std::vector<Shape*>{box, ball}));
}

}  // namespace
