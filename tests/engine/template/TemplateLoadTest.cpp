// [engine][template] loading templates: values, dormancy, the cache, nesting

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "tests/engine/template/TemplateTestBase.h"

namespace {

using bftest::Probe;
using bftest::ProbeMode;
using bftest::TemplateTest;
using engine::SceneObject;
using engine::Templates;

TEST_F(TemplateTest, LoadReadsEveryFieldKindAndThePlacement) {
    SceneObject* player = Templates::load("Character/Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Player");
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), engine::Layers::nameToLayer("Building"));
    EXPECT_EQ(child(player, "Shield")->layer(), 9);
    auto* t = player->transform();
    EXPECT_EQ(t->localPosition(), glm::vec3(1, 2, 3));
    // Compared with a tolerance because the angle is computed back from a quaternion and picks up
    // rounding.
    EXPECT_NEAR(t->localEulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(t->localScale(), glm::vec3(2));

    Probe* p = player->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    // 200 fits an unsigned byte but not a signed one, so the value shows that the range is taken
    // from the member's own type.
    EXPECT_EQ(p->small, 200);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "root");
    EXPECT_EQ(p->mode, ProbeMode::Once);
    EXPECT_EQ(p->tint, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(p->offset, glm::vec3(1, 0, 0));
    EXPECT_NEAR(engine::Transform::quatToEuler(p->turn).z, 90.0f, 1e-3);
    EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(p->target.get(), child(player, "Body/Arm"));
    EXPECT_EQ(p->buddy.get(), probe(player, "Body"));
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), player);
    EXPECT_EQ(p->targets[2].get(), child(player, "Body/Arm"));
    ASSERT_NE(p->icon, nullptr);
    // The pointers are equal, so the field and a direct load by "ItemAtlas:7" share one sprite
    // object.
    EXPECT_EQ(p->icon, engine::Resources::load<engine::Sprite>("ItemAtlas:7"));
    ASSERT_NE(p->clip, nullptr);
    EXPECT_DOUBLE_EQ(p->clip->length(), 0.5);
    // A template field holds the cached template itself, not a copy of it.
    EXPECT_EQ(p->spawn.get(), Templates::load("Effects/Spark"));
    // Being enabled belongs to the component and being active to the object. They are separate
    // switches, and both are off here.
    EXPECT_FALSE(probe(player, "Body/Arm")->enabled());
    EXPECT_FALSE(child(player, "Body/Arm")->activeSelf());
}

TEST_F(TemplateTest, LoadedTemplateIsDormantAndCached) {
    SceneObject* player = Templates::load("Character/Player");
    ASSERT_NE(player, nullptr);
    // The template's own flag is on and only its place in the hierarchy keeps it dormant. A copy
    // made elsewhere is therefore active without being switched on.
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(player->activeInHierarchy());
    EXPECT_TRUE(player->isPersistent());
    // Frames are run so that an Awake put off to a later frame would show up too.
    frames(2);
    EXPECT_EQ(Probe::awakeCount, 0);

    auto reads = engine::Resources::fileLoads();
    // The doubled slash is normalised to the same cache key, so the same object comes back and the
    // count of file reads does not move.
    EXPECT_EQ(Templates::load("Character//Player"), player);
    EXPECT_EQ(engine::Resources::fileLoads(), reads);
    EXPECT_TRUE(Templates::isLoaded("Character/Player"));
    EXPECT_EQ(Templates::pathOf(player), "Character/Player");
    // Only the root of a template has a path; an object inside it gives an empty string.
    EXPECT_EQ(Templates::pathOf(child(player, "Body")), "");
}

TEST_F(TemplateTest, TemplateMadeFromAnotherSharesItsSetupAndAppliesItsOwnKeys) {
    SceneObject* variant = Templates::load("Building/Variant");
    ASSERT_NE(variant, nullptr);
    SceneObject* base = Templates::load("Building/Base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(variant->name(), "Variant");
    EXPECT_EQ(variant->transform()->localPosition(), glm::vec3(5, 0, 0));
    // The entry for Probe set a field on the copied component instead of adding a second one.
    ASSERT_EQ(variant->getComponents<Probe>().size(), 1u);
    // The variant's own key wins, so count is 3, while label keeps the value "base" from the
    // template it is made from. The base still has count 1.
    EXPECT_EQ(probe(variant, ".")->count, 3);
    EXPECT_EQ(probe(variant, ".")->label, "base");
    EXPECT_EQ(probe(base, ".")->count, 1);
    // Every reference, old and new, points into the variant's own tree.
    EXPECT_EQ(probe(variant, ".")->target.get(), child(variant, "Fragments/Piece2"));
    // Piece1 points at Piece2 here. If the references were only copied, this one would lead into
    // the base's tree.
    EXPECT_EQ(probe(variant, "Fragments/Piece1")->target.get(), child(variant, "Fragments/Piece2"));
    EXPECT_EQ(probe(variant, "Fragments/Piece1")->buddy.get(), probe(variant, "."));
    EXPECT_EQ(probe(variant, "Roof")->target.get(), child(variant, "Fragments/Piece1"));
    EXPECT_EQ(probe(base, ".")->target.get(), child(base, "Fragments/Piece2"));
}

TEST_F(TemplateTest, NestedChildrenAreSeparateCopies) {
    SceneObject* house = Templates::load("Building/House");
    ASSERT_NE(house, nullptr);
    SceneObject* left = child(house, "Left");
    SceneObject* right = child(house, "Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->transform()->localPosition(), glm::vec3(2, 0, 0));
    EXPECT_EQ(probe(right, ".")->count, 3);  // built from the variant
    // Left and Right hold pieces with the same names, so each reference must be resolved inside
    // its own nested tree.
    EXPECT_EQ(probe(left, ".")->target.get(), child(left, "Fragments/Piece2"));
    EXPECT_EQ(probe(right, ".")->target.get(), child(right, "Fragments/Piece2"));
    EXPECT_EQ(probe(right, "Roof")->target.get(), child(right, "Fragments/Piece1"));
    // The outer template reaches into a nested one by path. The nested children have to exist
    // before the outer references are resolved.
    EXPECT_EQ(probe(house, ".")->target.get(), child(house, "Right/Fragments/Piece1"));
    EXPECT_EQ(probe(house, ".")->buddy.get(), probe(left, "."));
}

TEST_F(TemplateTest, LoadAllAndListWalkAFolder) {
    // The paths come back without the file ending and in alphabetical order. loadAll follows the
    // same order, which is why index 1 is House below.
    EXPECT_EQ(Templates::list("Building"),
              (std::vector<std::string>{"Building/Base", "Building/House", "Building/Variant"}));
    auto all = Templates::loadAll("Building");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], Templates::load("Building/House"));
}

TEST_F(TemplateTest, AsyncLoadCompletesInALaterFrame) {
    auto request = Templates::loadAsync("Effects/Spark");
    // The request must not finish inside the call: the template appears only once a frame has run.
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(Templates::isLoaded("Effects/Spark"));
    frames(1);
    ASSERT_TRUE(request->isDone());
    // The request delivers the cached template, the same object that a direct load returns.
    EXPECT_EQ(request->asset().get(), Templates::load("Effects/Spark"));
}

TEST_F(TemplateTest, EngineResetDropsDormantTreesAndTheNextLoadRebuilds) {
    SceneObject* first = Templates::load("Effects/Spark");
    ASSERT_NE(first, nullptr);
    // The Ref can tell that its object is gone. The plain pointer first is left dangling by the
    // reset and must not be used after it.
    engine::Ref<SceneObject> ref(first);
    engine::Engine::reset();
    EXPECT_FALSE(ref.alive());
    EXPECT_FALSE(Templates::isLoaded("Effects/Spark"));
    // The cache entry goes along with the tree, so this load builds a new dormant one instead of
    // returning a dead pointer.
    SceneObject* again = Templates::load("Effects/Spark");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->activeInHierarchy());
    EXPECT_EQ(probe(again, ".")->label, "spark");
}

TEST_F(TemplateTest, UnloadDestroysTheDormantTreeButNotItsCopies) {
    SceneObject* copy = Templates::instantiate("Building/Base");
    ASSERT_NE(copy, nullptr);
    // instantiate has already loaded the template, so this fetches the cached object from which
    // the copy was made.
    SceneObject* base = Templates::load("Building/Base");
    engine::Ref<SceneObject> baseRef(base);
    EXPECT_TRUE(Templates::unload(base));
    EXPECT_FALSE(baseRef.alive());
    EXPECT_FALSE(Templates::isLoaded("Building/Base"));
    // Unloading what is no longer loaded returns false, and so does passing a copy, which is not
    // itself a template. The copy survives that call.
    EXPECT_FALSE(Templates::unload("Building/Base"));
    EXPECT_FALSE(Templates::unload(copy));
    ASSERT_TRUE(copy->alive());
    EXPECT_EQ(probe(copy, ".")->target.get(), child(copy, "Fragments/Piece2"));
}

TEST_F(TemplateTest, SceneNamedByATemplatePathIsBuiltFromIt) {
    Templates::installSceneResolver();
    // canLoad says no to a path without a file and to one that climbs out of the root.
    EXPECT_TRUE(engine::SceneManager::canLoad("Building/House"));
    EXPECT_FALSE(engine::SceneManager::canLoad("Building/Nope"));
    EXPECT_FALSE(engine::SceneManager::canLoad("../Building/House"));
    engine::Scene* scene = engine::SceneManager::loadScene("Building/House");
    ASSERT_NE(scene, nullptr);
    // Fatal, because the next line takes the first root. The template's root becomes the scene's
    // single root object.
    ASSERT_EQ(scene->rootCount(), 1u);
    SceneObject* house = scene->rootObjects()[0];
    EXPECT_EQ(house->name(), "House");
    EXPECT_TRUE(house->activeInHierarchy());
    // The scene is awake as soon as loadScene returns, with no frame run, unlike the dormant tree
    // that Templates::load gives.
    EXPECT_TRUE(probe(house, ".")->awoke);
    EXPECT_EQ(probe(house, ".")->target.get(), child(house, "Right/Fragments/Piece1"));
    // The resolver is set on SceneManager and not on the fixture, so it is taken out again to keep
    // it from answering in other tests.
    engine::SceneManager::setSceneResolver({});
}

}  // namespace
