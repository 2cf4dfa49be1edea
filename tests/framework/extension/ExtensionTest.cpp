/*
 * Checks small helper functions for lists, arrays, maps, text, types, scene objects and enums,
 * above all what they do with null, empty, out-of-range or unreadable input. The usual answer is
 * an empty result, a fallback or the input itself rather than an exception, often with a warning
 * that a LogCapture collects for an exact comparison. A capture therefore has to exist before the
 * call it observes, and the order of its lines is part of the check. Scene-object tests run on an
 * engine fixture, and the enum test relies on a name table specialised before its first use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "framework/extension/CollectionExtension.h"
#include "framework/extension/EnumExtension.h"
#include "framework/extension/ListExtension.h"
#include "framework/extension/StringExtension.h"
#include "framework/extension/TypeExtension.h"
#include "framework/util/DateTime.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;
using engine::LogChannel;

namespace {

TEST(ListExtensionTest, NullAndEmptyListsWarnAndReturnNothing) {
    bftest::LogCapture cap;
    std::vector<int>* none = nullptr;
    std::vector<int> empty;
    EXPECT_FALSE(ListExtension::RemoveFirst(none));
    EXPECT_FALSE(ListExtension::RemoveFirst(&empty));
    EXPECT_FALSE(ListExtension::GetRandomItem(&empty));
    EXPECT_EQ(ListExtension::ForEach(none, [](int, int&) {}), nullptr);
    // One line for each call above, in call order: null, empty, empty, null.
    auto warnings = cap.lines(LogChannel::Warning);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"[ListExtension] List is null", "[ListExtension] List is empty",
                                        "[ListExtension] List is empty", "[ListExtension] List is null"}));
}

TEST(ListExtensionTest, ForEachReadsTheCountAfreshAndReverseVisitsEveryIndex) {
    std::vector<int> list{1, 2};
    std::vector<int> seen;
    // Appending inside the callback grows the count from 2 to 3 during the loop, and the new
    // element is still visited. The value is copied into seen first, because push_back on list may
    // reallocate and leave v dangling.
    ListExtension::ForEach(&list, [&](int i, int& v) {
        seen.push_back(v);
        if (i == 0) list.push_back(3);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    std::vector<int> reversed;
    ListExtension::ForEachReverse(&list, [&](int i, int&) { reversed.push_back(i); });
    EXPECT_EQ(reversed, (std::vector<int>{2, 1, 0}));
}

TEST(ListExtensionTest, KeepItemInIndexSwapsOnlyWhenNeeded) {
    std::vector<int> list{5, 6, 7};
    // Item 7 trades places with the item at index 0; a shift would give {7, 5, 6} instead.
    ListExtension::KeepItemInIndex(&list, 7, 0);
    EXPECT_EQ(list, (std::vector<int>{7, 6, 5}));
    ListExtension::KeepItemInIndex(&list, 7, 0);  // already there: nothing changes
    EXPECT_EQ(list, (std::vector<int>{7, 6, 5}));
    bftest::LogCapture cap;
    ListExtension::KeepItemInIndex(&list, 9, 1);
    EXPECT_EQ(cap.lines(LogChannel::Warning).at(0),
              "[ListExtension] KeepItemInIndex, this item:[9] not in IList");
}

TEST(ListExtensionTest, RandomIndicesAreDistinctAndRespectTheFilter) {
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int round = 0; round < 50; ++round) {
        // Five of the ten values pass the filter, enough for three picks; the results are indices,
        // not values.
        auto picked =
            ListExtension::GetRandomItemIndex<int>(&list, 3, [](const int& v) { return v % 2 == 0; });
        EXPECT_EQ(picked.size(), 3u);
        for (int i : picked) EXPECT_EQ(list[static_cast<size_t>(i)] % 2, 0);
    }
    EXPECT_EQ(ListExtension::GetRandomItemIndex<int>(&list, 50).size(), 10u);
    EXPECT_TRUE(ListExtension::GetRandomItemIndex<int>(&list, 0).empty());
    ListExtension::Swap(&list, 0, 42);  // out of range: nothing
    EXPECT_EQ(list.front(), 0);
}

TEST(ArrayExtensionTest, SubArrayAcceptsExactFitsAndRefusesOverruns) {
    std::vector<int> a{1, 2, 3};
    EXPECT_EQ(ArrayExtension::SubArray(&a, 3), a);
    bftest::LogCapture cap;
    // Start 1 plus length 3 needs four elements and there are three; start 1 with length 2,
    // further down, fits exactly.
    EXPECT_EQ(ArrayExtension::SubArray(&a, 1, 3), a);  // refused: the array itself
    EXPECT_EQ(cap.lines(LogChannel::Warning).at(0), "[ArrayExtension] SubArray Error");
    EXPECT_EQ(ArrayExtension::SubArray(&a, 1, 2), (std::vector<int>{2, 3}));
    std::vector<int>* none = nullptr;
    ArrayExtension::ForEach(none, [](int, int&) {});
    // Index 1 also shows that the accepted call in between logged nothing. The element type int
    // appears as Int32.
    EXPECT_EQ(cap.lines(LogChannel::Warning).at(1), "[ArrayExtension] Int32 Array is null!");
}

TEST(DictionaryExtensionTest, AddRangeAndCustomString) {
    std::map<int, int> map{{1, 10}};
    std::map<int, int> empty;
    bftest::LogCapture cap;
    // An empty source counts as missing: the map stays as it was and the warning says null.
    DictionaryExtension::AddRange(&map, &empty);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(cap.lines(LogChannel::Warning).at(0), "[DictionaryExtension] Dictionary is null");
    std::map<int, int> more{{1, 11}, {2, 20}};
    DictionaryExtension::AddRange(&map, &more);
    // By default a key that exists keeps its value, so 10 stays while 2 is added; passing true
    // lets 11 replace it.
    EXPECT_EQ(map[1], 10);
    DictionaryExtension::AddRange(&map, &more, true);
    EXPECT_EQ(map[1], 11);
    EXPECT_EQ(DictionaryExtension::ToCustomString(&map), "{[1, 11],[2, 20]}");
    EXPECT_EQ(DictionaryExtension::ToCustomString(&empty), "{}");
}

TEST(StringExtensionTest, TextHelpers) {
    std::vector<std::string> words{"ab", "b", "aa"};
    // Length decides first and the alphabet breaks ties, so b precedes the two-letter words.
    std::sort(words.begin(), words.end(), StringLengthComparer{});
    EXPECT_EQ(words, (std::vector<std::string>{"b", "aa", "ab"}));
    std::string x = "x";
    // The comparer takes pointers, so a missing text can be ordered too; it comes before a present
    // one.
    EXPECT_LT(StringLengthComparer::Compare(nullptr, &x), 0);
    EXPECT_GT(StringLengthComparer::Compare(&x, nullptr), 0);

    EXPECT_EQ(StringExtension::Cut("abc", 10), "abc");
    EXPECT_EQ(StringExtension::CutLast("abcdef", 2), "ef");
    EXPECT_EQ(StringExtension::Cut("abc", -1), "");
    std::string oldText = "Ab", newText = "#";
    EXPECT_EQ(StringExtension::ReplaceIgnoreCase("ab AB Ab", &oldText, &newText), "# # Ab");
    EXPECT_EQ(StringExtension::ReplaceIgnoreCase("aAb", 'a', '-'), "--b");
    EXPECT_EQ(StringExtension::UppercaseFirst("hello"), "Hello");
    EXPECT_EQ(StringExtension::LowercaseFirst(""), "");
    EXPECT_EQ(StringExtension::Format("{0}-{1}", {"a", "b"}), "a-b");
    EXPECT_EQ(StringExtension::Format("{0}", {}), "{0}");
    // D2 pads 7 to 07, and the width 3 right-aligns x behind two spaces, which join the literal
    // one.
    EXPECT_EQ(StringExtension::Format("{0:D2} {1,3}", {"7", "x"}), "07   x");
    EXPECT_EQ(StringExtension::AppendFormat(StringExtension::Append("a", "b"), " {0:D3}", {"7"}), "ab 007");
    // a text that cannot be formatted comes back whole, even when other items could be
    for (const char* text : {"{0} {1}", "{0} {0:D2}", "{0} {", "{0} }", "{0} {x}"})
        EXPECT_EQ(StringExtension::Format(text, {"1.5"}), text) << text;
    EXPECT_EQ(StringExtension::AddPrefix("Info", std::string("PVID_")), "PVID_Info");
    EXPECT_EQ(StringExtension::AddPrefix("Info", static_cast<const std::string*>(nullptr)), "Info");
    EXPECT_EQ(StringExtension::AddPrefix("x", 7), "7x");
    EXPECT_EQ(StringExtension::ToInt(" 42 "), 42);
    EXPECT_EQ(StringExtension::ToInt("4x2", -1), -1);
    EXPECT_FLOAT_EQ(StringExtension::ToFloat("0.5"), 0.5f);
    EXPECT_EQ(StringExtension::Split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    // Each character of the separator text separates on its own, so both the semicolon and the
    // space cut here.
    EXPECT_EQ(StringExtension::SplitTo<int>("1;2 3", "; ", true), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(StringExtension::HasChinese("ab\xE4\xB8\xAD"));
    // This text has a character beyond ASCII too, so high bytes alone do not count.
    EXPECT_FALSE(StringExtension::HasChinese("abc\xC3\xA9"));
    EXPECT_EQ(StringExtension::RemoveString("a-b_c", {"-", "_"}), "abc");
    // The pattern covers just the trailing digits, so a match on part of the text is enough.
    EXPECT_TRUE(StringExtension::Match("bomb12", "[0-9]+$"));
    // An invalid pattern gives false, not an exception.
    EXPECT_FALSE(StringExtension::Match("bomb", "(("));
    EXPECT_EQ(StringExtension::Reverse("abc"), "cba");
    std::string a = "ABC", b = "abc";
    EXPECT_TRUE(StringExtension::EqualsIgnoreCase(&a, &b));
    EXPECT_FALSE(StringExtension::EqualsIgnoreCase(&a, nullptr));
}

// Exact reading against a pattern, and the lenient reader with its default.
TEST(StringExtensionTest, DateTexts) {
    struct Case {
        const char* text;
        const char* format;
        bool reads;
    };
    const Case cases[] = {
        {"2026-12-25 14:06:37", "yyyy-MM-dd HH:mm:ss", true},
        {"2026-12-25 14:06", "yyyy-MM-dd HH:mm:ss", false},     // every part of the pattern
        {"2026-02-30 00:00:00", "yyyy-MM-dd HH:mm:ss", false},  // no such day
        {" 2026-12-25", "yyyy-MM-dd", false},                   // exact: no surrounding space
        {"25/12/2026", "dd/MM/yyyy", true},
    };
    for (const Case& c : cases) EXPECT_EQ(StringExtension::IsDateTime(c.text, c.format), c.reads) << c.text;

    const BaseFramework::DateTime fallback = *BaseFramework::DateTime::FromParts(2000, 1, 1);
    // Unlike the exact check above, this reader accepts surrounding spaces.
    const BaseFramework::DateTime read = StringExtension::ToDateTime(" 2026-12-25 14:06:37 ", fallback);
    EXPECT_EQ(read, *BaseFramework::DateTime::FromParts(2026, 12, 25, 14, 6, 37));
    EXPECT_EQ(StringExtension::ToDateTime("not a date", fallback), fallback);
    EXPECT_EQ(StringExtension::ToDateTime(""), BaseFramework::DateTime());
}

TEST(TypeExtensionTest, SimpleTypesAndNames) {
    enum class Color { Red };
    // These checks run at compile time: a wrong answer stops the build instead of showing up as a
    // test failure.
    static_assert(TypeExtension::IsSimple<int>());
    static_assert(TypeExtension::IsSimple<std::optional<float>>());
    static_assert(TypeExtension::IsSimple<std::string>());
    static_assert(TypeExtension::IsSimple<Color>());
    static_assert(!TypeExtension::IsSimple<std::vector<int>>());
    static_assert(TypeExtension::IsSimple<BaseFramework::DateTime>());
    static_assert(TypeExtension::IsSimple<std::optional<BaseFramework::TimeSpan>>());
    static_assert(TypeExtension::IsSimple<std::chrono::seconds>());
    static_assert(TypeExtension::IsSimple<BaseFramework::Guid>());
    EXPECT_EQ(TypeExtension::GetTypeName<BaseFramework::StringExtension>(), "StringExtension");
    static_assert(TypeExtension::IsNotTypeof<BaseFramework::StringExtension, int>());
    static_assert(!TypeExtension::IsNotTypeof<int, int>());
    // The pattern formats the type argument, with {0} as its place, and namespaces are left out.
    EXPECT_EQ(TypeExtension::ReadableName<std::vector<BaseFramework::StringExtension>>("Of{0}"),
              "vectorOfStringExtension");
    using Names = std::map<int, std::string>;
    EXPECT_EQ(TypeExtension::ReadableName<Names>(), "map<int>");
    EXPECT_EQ(TypeExtension::ReadableName<std::optional<int>>("Of{0}"), "optional<int>");
    EXPECT_EQ(TypeExtension::ReadableName<BaseFramework::StringExtension>("Of{0}"), "StringExtension");
}

}  // namespace

#include "engine/core/Engine.h"
#include "framework/extension/SceneObjectExtension.h"
#include "tests/support/EngineFixture.h"

namespace {

class SceneObjectExtensionTest : public bftest::EngineTest {};

TEST_F(SceneObjectExtensionTest, TransformSettersKeepOtherAxesAndToleratesMissingObjects) {
    auto* go = engine::SceneObject::create("A");
    engine::Transform* t = go->transform();
    TransformExtension::LocalPosition(t, {1, 2, 3});
    TransformExtension::LocalPositionY(t, 9);
    EXPECT_EQ(t->localPosition(), glm::vec3(1, 9, 3));
    TransformExtension::LocalScale(t, 2.0f);
    TransformExtension::LocalScaleZ(t, 5);
    EXPECT_EQ(t->localScale(), glm::vec3(2, 2, 5));
    TransformExtension::Reset(t);
    EXPECT_EQ(t->localScale(), glm::vec3(1));
    EXPECT_EQ(TransformExtension::LocalPositionX(nullptr, 1), nullptr);
    EXPECT_EQ(TransformExtension::GetPath(nullptr), "");
}

TEST_F(SceneObjectExtensionTest, ChildrenPathsAndDelayedDestruction) {
    auto* root = engine::SceneObject::create("Root");
    auto* a = engine::SceneObject::create("A", root->transform());
    auto* b = engine::SceneObject::create("B", a->transform());
    // C is the one inactive child, so each Find call below has a single possible answer among the
    // root's children.
    engine::SceneObject::create("C", root->transform())->setActive(false);
    EXPECT_EQ(TransformExtension::GetPath(b->transform()), "Root/A/B");
    EXPECT_EQ(TransformExtension::FindFirstInactiveChild(root->transform())->gameObject()->name(), "C");
    EXPECT_EQ(TransformExtension::FindFirstActiveChild(root->transform()), a->transform());
    // The last argument extends the change below the direct children: B is a grandchild, and
    // activeSelf reads its own flag, not one inherited from A.
    TransformExtension::SetActiveAllChildren(root->transform(), false, true);
    EXPECT_FALSE(b->activeSelf());
    // The raw pointer a says nothing about destruction; the Ref can be asked after the object is
    // gone.
    engine::Ref<engine::SceneObject> ra(a);
    TransformExtension::DestroyAllChildren(root->transform(), 0.5f);
    // Fourteen frames end before the 0.5 s delay and two more pass it.
    frames(14);
    EXPECT_TRUE(ra.alive());
    frames(2);
    EXPECT_FALSE(ra.alive());
    EXPECT_EQ(root->transform()->childCount(), 0u);
}

TEST_F(SceneObjectExtensionTest, ComponentHelpers) {
    struct Marker : engine::ComponentBase<Marker> {};
    auto* go = engine::SceneObject::create("A");
    // The first call adds the missing component; the second finds it and adds none.
    Marker* m = GameObjectExtension::GetComponentNotNull<Marker>(go);
    EXPECT_EQ(GameObjectExtension::GetComponentNotNull<Marker>(go), m);
    EXPECT_THROW(GameObjectExtension::GetComponentNotNull<Marker>(nullptr), std::invalid_argument);
    struct Animation : engine::ComponentBase<Animation> {};
    Animation* second = go->addComponent<Animation>();
    EXPECT_EQ(ComponentExtension::GetTimerKey(m), std::to_string(m->instanceId()));
    EXPECT_NE(ComponentExtension::GetTimerKey(m), ComponentExtension::GetTimerKey(second))
        << "two keyed components on one object would replace each other's timers";
    EXPECT_EQ(ComponentExtension::GetTimerKey(static_cast<Marker*>(nullptr)), "");
    GameObjectExtension::Layer(go, "Bomb");
    EXPECT_EQ(go->layer(), engine::Layers::nameToLayer("Bomb"));
    ComponentExtension::Disable(m);
    EXPECT_FALSE(m->enabled());
    ComponentExtension::RemoveComponent<Marker>(m);
    frames(1);
    EXPECT_EQ(go->getComponent<Marker>(), nullptr);
}

}  // namespace

namespace {

// Rain = 5 makes Snow 6, so values and positions differ and a lookup that returned the position
// would fail.
enum class Weather { Sun, Rain = 5, Snow };

}  // namespace

// A specialisation may not sit inside the unnamed namespace, which is why that is closed before
// and reopened after. Names missing from this table cannot be found by ToEnum.
template <>
struct BaseFramework::EnumNames<Weather> {
    static constexpr std::pair<std::string_view, Weather> values[] = {
        {"Sun", Weather::Sun}, {"Rain", Weather::Rain}, {"Snow", Weather::Snow}};
};

namespace {

TEST(EnumExtensionTest, ValuesByNameNoneForEmptyOrUnknown) {
    bftest::LogCapture cap;
    struct Case {
        const char* text;
        std::optional<Weather> value;
    };
    const Case cases[] = {{"Sun", Weather::Sun}, {"Rain", Weather::Rain}, {"Snow", Weather::Snow},
                          {"", std::nullopt},    {"rain", std::nullopt},  {"Fog", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(EnumExtension::ToEnum<Weather>(c.text), c.value) << c.text;
    // Six lookups leave two warnings: the three known names succeed, and the empty text yields no
    // value silently. The lower-case rain fails because case counts.
    EXPECT_EQ(cap.lines(LogChannel::Warning),
              (std::vector<std::string>{"[EnumExtension] ToEnum, no value named [rain]",
                                        "[EnumExtension] ToEnum, no value named [Fog]"}));
}

}  // namespace
