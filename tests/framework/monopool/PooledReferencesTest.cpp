/*
 * Checks that object references inside a pooled item are redirected when its template is copied.
 * The template holds one reference to its own child and one to an object outside its tree. After
 * InitPool and Pop, the first must lead to the copy's child and the second to the same outside
 * object. One templated helper runs this for both pooled base classes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/monopool/MonoPool.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/monopool/MonoRecycleItem.h"
#include "framework/monopool/MonoRecycleItem2D.h"
#include "tests/support/EngineFixture.h"

using namespace BaseFramework;

// Pooled items with references into their own tree (a bomb's light, a text's icon) and one to
// an object outside it, on each pooled base.
class PoolFlash : public MonoRecycleItem<PoolFlash> {
  public:
    // Set to a child of the item, so a copy needs its own counterpart.
    engine::Ref<engine::SceneObject> part;
    // Set to an object that is not copied along, so template and copy share it.
    engine::Ref<engine::SceneObject> outside;
};

// Has the same two fields as PoolFlash, which lets the templated helpers below work on either
// class.
class PoolBadge : public MonoRecycleItem2D<PoolBadge> {
  public:
    engine::Ref<engine::SceneObject> part;
    engine::Ref<engine::SceneObject> outside;
};

namespace {

void registerOnce() {
    // A static local is initialised once per process, so calling this from every SetUp defines the
    // two classes a single time.
    static const bool done = [] {
        engine::ComponentRegistry::define<PoolFlash>("PoolFlash")
            .field("part", &PoolFlash::part)
            .field("outside", &PoolFlash::outside);
        engine::ComponentRegistry::define<PoolBadge>("PoolBadge")
            .field("part", &PoolBadge::part)
            .field("outside", &PoolBadge::outside);
        return true;
    }();
    (void)done;
}

class PooledReferencesTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerOnce();
        MonoPool<PoolFlash>::instance().Clear();
        MonoPool<PoolBadge>::instance().Clear();
    }
    void TearDown() override {
        MonoPool<PoolFlash>::instance().Clear();
        MonoPool<PoolBadge>::instance().Clear();
        EngineTest::TearDown();
    }

    // The template's objects are kept at hand so that the copy's references can be compared with
    // them.
    struct Fixture {
        engine::SceneObject* original;
        engine::SceneObject* part;
        engine::SceneObject* outside;
    };

    // A dormant template "name" with a child "Part", and an object outside it.
    template <class T>
    static Fixture makeTemplate(const char* name) {
        engine::SceneObject* holder = engine::SceneObject::create("Templates");
        holder->setActive(false);
        engine::SceneObject* original = engine::SceneObject::create(name, holder->transform());
        engine::SceneObject* part = engine::SceneObject::create("Part", original->transform());
        // Created without a parent, so it lies outside the tree that Pop copies.
        engine::SceneObject* outside = engine::SceneObject::create("Outside");
        T* item = original->addComponent<T>();
        item->part = engine::Ref<engine::SceneObject>(part);
        item->outside = engine::Ref<engine::SceneObject>(outside);
        return {original, part, outside};
    }

    // The ASSERT lines need a void function and leave this helper alone, so a failure for one
    // class does not keep the caller from testing the other.
    template <class T>
    void expectCopyPointsIntoItself(const char* name) {
        Fixture f = makeTemplate<T>(name);
        PoolHelper::InitPool<T>(f.original);
        T* item = PoolHelper::Pop<T>(name);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->gameObject(), f.original);
        ASSERT_TRUE(item->part);
        EXPECT_NE(item->part.get(), f.part) << "still points into the template";
        // Being different from the template's part is not enough: the reference must also lead to
        // a direct child of this very copy.
        EXPECT_EQ(item->part->transform()->parent(), item->gameObject()->transform());
        EXPECT_EQ(item->outside.get(), f.outside) << "an object outside the tree is shared";
    }
};

TEST_F(PooledReferencesTest, APooledCopyPointsIntoItsOwnTreeOnEachPooledBase) {
    {
        // Both blocks run the same helper, so the trace is what tells which base a failure belongs
        // to.
        SCOPED_TRACE("MonoRecycleItem");
        expectCopyPointsIntoItself<PoolFlash>("Flash");
    }
    {
        SCOPED_TRACE("MonoRecycleItem2D");
        expectCopyPointsIntoItself<PoolBadge>("Badge");
    }
}

}  // namespace
