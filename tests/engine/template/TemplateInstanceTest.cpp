// [engine][template] instancing: copies with references re-pointed, Awake after the whole tree

#include <gtest/gtest.h>

#include "tests/engine/template/TemplateTestBase.h"

namespace {

using bftest::Probe;
using bftest::TemplateTest;
using engine::SceneObject;
using engine::Templates;

// Every reference of the copy points into the copy, none into the template or the other copy.
void expectReferencesInside(SceneObject* copy, SceneObject* (*find)(SceneObject*, const std::string&)) {
    // The checks are written for the shape of Character/Player: a root with Body, Body/Arm and
    // Shield. A fatal check here ends only this helper, and the calling test goes on.
    Probe* root = copy->getComponent<Probe>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->target.get(), find(copy, "Body/Arm"));
    EXPECT_EQ(root->buddy.get(), find(copy, "Body")->getComponent<Probe>());
    ASSERT_EQ(root->targets.size(), 3u);
    EXPECT_EQ(root->targets[0].get(), copy);
    EXPECT_EQ(root->targets[1].get(), find(copy, "Body"));
    EXPECT_EQ(root->targets[2].get(), find(copy, "Body/Arm"));
    Probe* body = find(copy, "Body")->getComponent<Probe>();
    // References run to a sibling, up to the root and down to a grandchild. They can be re-pointed
    // only when the objects they lead to have been copied too.
    EXPECT_EQ(body->target.get(), find(copy, "Shield"));
    EXPECT_EQ(body->buddy.get(), root);
    Probe* arm = find(copy, "Body/Arm")->getComponent<Probe>();
    EXPECT_EQ(arm->target.get(), copy);  // "." is the root of the template
    EXPECT_EQ(arm->buddy.get(), body);
}

TEST_F(TemplateTest, InstancingTwiceGivesTwoTreesWithTheirOwnReferences) {
    SceneObject* tpl = Templates::load("Character/Player");
    ASSERT_NE(tpl, nullptr);
    // One copy is made from the loaded object and one by path, and both ways must give the same
    // result.
    SceneObject* a = engine::instantiate(*tpl);
    SceneObject* b = Templates::instantiate("Character/Player");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    // Captures nothing, so it converts to the plain function pointer the helper takes. An unknown
    // path gives null.
    auto find = [](SceneObject* root, const std::string& path) {
        engine::Transform* t = root->transform()->find(path);
        return t ? t->gameObject() : nullptr;
    };
    expectReferencesInside(a, find);
    expectReferencesInside(b, find);
    // The template is checked after the copying, to show that its own references were left as they
    // were.
    expectReferencesInside(tpl, find);
    // Values and resources are copied; another template stays the one template.
    Probe* pa = a->getComponent<Probe>();
    EXPECT_EQ(pa->label, "root");
    // The sprite is shared, not duplicated, so the pointers are equal. spawn leads to an object
    // outside the copied tree and therefore keeps its target.
    EXPECT_EQ(pa->icon, tpl->getComponent<Probe>()->icon);
    EXPECT_EQ(pa->spawn.get(), Templates::load("Effects/Spark"));
    EXPECT_EQ(b->getComponent<Probe>()->spawn.get(), pa->spawn.get());
    // A copy of a copy is re-pointed the same way.
    SceneObject* c = engine::instantiate(*a);
    expectReferencesInside(c, find);
}

TEST_F(TemplateTest, CopiesWakeOnceTheWholeTreeExists) {
    SceneObject* copy = Templates::instantiate("Character/Player");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    Probe* root = copy->getComponent<Probe>();
    Probe* body = probe(copy, "Body");
    Probe* shield = probe(copy, "Shield");
    for (Probe* p : {root, body, shield}) {
        EXPECT_TRUE(p->awoke);
        EXPECT_TRUE(p->targetAliveAtAwake);     // references already re-pointed
        EXPECT_EQ(p->rootChildrenAtAwake, 2u);  // later siblings already built
    }
    // The inactive arm sleeps until it is switched on.
    Probe* arm = probe(copy, "Body/Arm");
    EXPECT_FALSE(arm->awoke);
    // Three are the root, Body and Shield. Neither the dormant template nor the inactive arm adds
    // to the count.
    EXPECT_EQ(Probe::awakeCount, 3);
    // Awake runs within setActive, with no frame in between. It runs although the arm's component
    // is disabled: being active decides about Awake, not being enabled.
    child(copy, "Body/Arm")->setActive(true);
    EXPECT_TRUE(arm->awoke);
}

TEST_F(TemplateTest, CopyUnderAParentKeepsTheTemplatesLocalPlacement) {
    SceneObject* holder = SceneObject::create("Holder");
    holder->transform()->setPosition({10, 0, 0});
    SceneObject* copy = Templates::instantiate("Building/Variant", holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parentObject(), holder);
    EXPECT_EQ(copy->name(), "Variant");
    // The template's local x of 5 is kept under a holder at x 10, which puts the copy at 15 in the
    // world.
    EXPECT_EQ(copy->transform()->position(), glm::vec3(15, 0, 0));
}

TEST_F(TemplateTest, ChangingACopyLeavesTheTemplateAndOtherCopiesAlone) {
    SceneObject* a = Templates::instantiate("Building/Base");
    SceneObject* b = Templates::instantiate("Building/Base");
    // Both a value and a reference are changed, since either could be shared with the template by
    // mistake.
    probe(a, ".")->count = 99;
    probe(a, ".")->target = nullptr;
    EXPECT_EQ(probe(b, ".")->count, 1);
    EXPECT_EQ(probe(b, ".")->target.get(), child(b, "Fragments/Piece2"));
    // load returns the cached template here, so this looks at the very object the copies were made
    // from.
    EXPECT_EQ(probe(Templates::load("Building/Base"), ".")->count, 1);
}

}  // namespace
