#include "framework/core/Singleton.h"

#include <stdexcept>

#include <gtest/gtest.h>

using BaseFramework::Singleton;

namespace {

// Each test gets its own T, so the class-wide registration of one test never leaks into another.
template <int N>
class Counted : public Singleton<Counted<N>> {
  public:
    static inline int constructed = 0;
    static inline int inits = 0;
    int initsSeenByThis = 0;

    void OnInit() override { initsSeenByThis = ++inits; }

  private:
    friend class Singleton<Counted<N>>;
    Counted() { ++constructed; }
};

TEST(FrameworkSingleton, FirstAccessCreatesOnceAndInitialisesBeforeReturning) {
    using T = Counted<1>;
    T* first = T::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->initsSeenByThis, 1);  // OnInit had run before this caller got it
    EXPECT_EQ(T::instance(), first);
    EXPECT_EQ(T::constructed, 1);
    EXPECT_EQ(T::inits, 1);
}

TEST(FrameworkSingleton, DisposeUnregistersAndNextAccessMakesAFreshInstance) {
    using T = Counted<2>;
    T* old = T::instance();
    old->Dispose();
    T* fresh = T::instance();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(T::constructed, 2);
    EXPECT_EQ(T::inits, 2);
    EXPECT_EQ(fresh->initsSeenByThis, 2);
    // The old object is still readable by whoever kept it, and disposing it again changes nothing.
    EXPECT_EQ(old->initsSeenByThis, 1);
    old->Dispose();
    EXPECT_EQ(T::instance(), fresh);
}

class AsksInConstructor : public Singleton<AsksInConstructor> {
  public:
    AsksInConstructor* seenInConstructor = nullptr;
    AsksInConstructor* seenInInit = nullptr;
    AsksInConstructor() { seenInConstructor = instance(); }
    void OnInit() override { seenInInit = instance(); }
};

TEST(FrameworkSingleton, ReentrantAccessFromConstructorGetsNoneFromOnInitGetsItself) {
    AsksInConstructor* made = AsksInConstructor::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenInConstructor, nullptr);
    EXPECT_EQ(made->seenInInit, made);
}

class ThrowsOnceInConstructor : public Singleton<ThrowsOnceInConstructor> {
  public:
    static inline int attempts = 0;
    ThrowsOnceInConstructor() {
        if (++attempts == 1) throw std::runtime_error("boom");
    }
};

TEST(FrameworkSingleton, ConstructorFailurePassesOnAndReleasesTheGuard) {
    EXPECT_THROW(ThrowsOnceInConstructor::instance(), std::runtime_error);
    ThrowsOnceInConstructor* made = ThrowsOnceInConstructor::instance();
    EXPECT_NE(made, nullptr);  // a stuck guard would return none here
    EXPECT_EQ(ThrowsOnceInConstructor::attempts, 2);
}

class ThrowsInInit : public Singleton<ThrowsInInit> {
  public:
    static inline int constructed = 0;
    ThrowsInInit() { ++constructed; }
    void OnInit() override { throw std::runtime_error("init failed"); }
};

TEST(FrameworkSingleton, OnInitFailurePassesOnAndReleasesTheGuard) {
    EXPECT_THROW(ThrowsInInit::instance(), std::runtime_error);
    // Registered before OnInit ran, so the next access finds it rather than building another.
    EXPECT_NE(ThrowsInInit::instance(), nullptr);
    EXPECT_EQ(ThrowsInInit::constructed, 1);
}

}  // namespace
