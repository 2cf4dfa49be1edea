// [engine][template] fields behind getters and setters, limits, layer masks, plain component
// pointers and transform kinds, built from documents in memory

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/template/TemplateBuilder.h"
#include "engine/template/TemplateError.h"
#include "tests/engine/template/TemplateTestBase.h"

namespace {

using bftest::TemplateTest;
using engine::ComponentRegistry;
using engine::SceneObject;
using engine::Templates;
using nlohmann::json;

// Registered under the names "Fill" and "Drain"; the dump writes those names and the reader
// accepts no others.
enum class GaugeMode { Fill, Drain };

// Its level is limited by its top, so the order the two are set in matters.
class Gauge : public engine::TemplateComponent<Gauge> {
  public:
    float top() const { return top_; }
    // Lowering the top pulls the level down with it, but raising it never raises the level. With
    // top 10 and level 5, setTop(3) leaves level 3, and a later setTop(10) still leaves 3.
    void setTop(float t) {
        top_ = t;
        level_ = std::min(level_, t);
    }
    float level() const { return level_; }
    // std::clamp needs its lower bound to be no greater than its upper one, so top_ must not be
    // negative here. A level above the top is cut without an error: with the default top of 1,
    // setLevel(5) stores 1.
    void setLevel(float v) { level_ = std::clamp(v, 0.0f, top_); }
    GaugeMode mode() const { return mode_; }
    void setMode(GaugeMode m) { mode_ = m; }
    glm::vec4 tint() const { return tint_; }
    void setTint(const glm::vec4& t) { tint_ = t; }
    // The accessors deal in plain Transform pointers while the member is a Ref, so the registry
    // has to handle a pointer property as a reference: read it from a path, dump it as a path, and
    // re-point it in copies.
    engine::Transform* anchor() const { return anchor_.get(); }
    void setAnchor(engine::Transform* t) { anchor_ = t; }
    engine::LayerMask mask;

  private:
    float top_ = 1, level_ = 0;
    GaugeMode mode_ = GaugeMode::Fill;
    glm::vec4 tint_{1};
    engine::Ref<engine::Transform> anchor_;
};

// A subclass that lists its base's fields before its own.
class BigGauge : public engine::ComponentBase<BigGauge, Gauge> {
  public:
    int marks = 0;
};

// A transform kind with a value of its own.
class Frame : public engine::Transform {
  public:
    // Copy-constructs the whole Frame, so margin and the dynamic type both travel into the copy.
    // The instantiate check below relies on this when it casts the copied transform back to Frame.
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<Frame>(*this); }
    float margin = 0;
};

// SetUp calls this before each test, but defining a class a second time throws std::logic_error.
// The initializer of the function's static runs only once per process, so the later calls do
// nothing.
void registerOnce() {
    static const bool done = [] {
        // The listing order is the order in which fields are set, so "top" must stay ahead of
        // "level". atLeast(0) applies to the field listed just before it, "top", and keeps a
        // document from giving setLevel a negative upper bound.
        ComponentRegistry::define<Gauge>("Gauge")
            .property("top", &Gauge::top, &Gauge::setTop)
            .atLeast(0)
            .property("level", &Gauge::level, &Gauge::setLevel)
            .enumProperty("mode", &Gauge::mode, &Gauge::setMode,
                          {{"Fill", GaugeMode::Fill}, {"Drain", GaugeMode::Drain}})
            .colorProperty("tint", &Gauge::tint, &Gauge::setTint)
            .property("anchor", &Gauge::anchor, &Gauge::setAnchor)
            .field("mask", &Gauge::mask);
        // Gauge has to be defined before this line, because fieldsOf throws std::logic_error for a
        // base that is not registered. The base's fields go in first and keep their order, then
        // "marks" follows.
        ComponentRegistry::define<BigGauge>("BigGauge").fieldsOf<Gauge>().field("marks", &BigGauge::marks);
        ComponentRegistry::defineTransform<Frame>("Frame").field("margin", &Frame::margin);
        return true;
    }();
    (void)done;
}

class AccessorTest : public TemplateTest {
  protected:
    // The base SetUp runs first, and the types are registered before any test can build a document
    // that names them. GoogleTest makes a new fixture object for each test, so each test gets a
    // holder of its own.
    void SetUp() override {
        TemplateTest::SetUp();
        registerOnce();
        holder_ = SceneObject::create("Holder");
        holder_->setActive(false);
    }
    // Builds the document under a switched-off holder; throws TemplateError.
    SceneObject* build(const json& doc) {
        // The callback is asked for templates that a document names. It has no return after fail,
        // so it relies on fail leaving by an exception. These documents must therefore be complete
        // in themselves.
        engine::TemplateBuilder builder(
            "doc", [](const std::string&, const engine::ReadContext& at) -> SceneObject* {
                at.fail("no nested templates here");
            });
        // Each beginBuild needs its endBuild on both ways out. WrongValuesFailAtTheirPlace makes
        // eight failing builds in a row on one engine, and a missing endBuild would leave the
        // build open for the next one.
        eng().beginBuild();
        try {
            SceneObject* root = builder.build(doc, holder_->transform(), "Root");
            eng().endBuild();
            return root;
        } catch (...) {
            // The build is closed before the error goes on. The bare throw passes the same
            // exception object along, so callers can still catch it as TemplateError and read its
            // pointer.
            eng().endBuild();
            throw;
        }
    }
    SceneObject* holder_ = nullptr;
};

// Takes the fields by value so that "type" can be added without touching the caller's object; a
// "type" given by the caller is overwritten. The node also gets one child named "Child", which the
// anchor tests use as a target.
json gaugeNode(json fields) {
    fields["type"] = "Gauge";
    return {{"components", json::array({fields})}, {"children", json::array({{{"name", "Child"}}})}};
}

TEST_F(AccessorTest, FieldsAreSetInTheClassesOrderWhateverTheFilesOrder) {
    // "level" sorts before "top"; set first, it would be cut to the default top of 1.
    SceneObject* root = build(gaugeNode({{"level", 5}, {"top", 10}}));
    Gauge* g = root->getComponent<Gauge>();
    EXPECT_FLOAT_EQ(g->top(), 10.0f);
    // With setTop(10) first, setLevel(5) clamps 5 into 0..10 and keeps it. The other way round,
    // the level would be cut to 1 and stay there when the top rises to 10.
    EXPECT_FLOAT_EQ(g->level(), 5.0f);
}

TEST_F(AccessorTest, AccessorFieldsReadAndWriteThroughTheClass) {
    // The mask mixes a layer name with a layer number. Number 9 is the layer named "Bomb", as the
    // comparison with getMask shows.
    SceneObject* root = build(gaugeNode({{"mode", "Drain"},
                                         {"tint", "#ff0000"},
                                         {"anchor", "Child"},
                                         {"mask", json::array({"Default", 9})}}));
    Gauge* g = root->getComponent<Gauge>();
    EXPECT_EQ(g->mode(), GaugeMode::Drain);
    // Six hex digits carry no alpha, and the colour comes out fully opaque with alpha 1.
    EXPECT_EQ(g->tint(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(g->anchor(), child(root, "Child")->transform());
    EXPECT_EQ(g->mask, engine::LayerMask::getMask({"Default", "Bomb"}));

    // The dump reads through the getters and gives values in the form a document uses: the enum by
    // its name and the anchor as a path from the root.
    json dump = Templates::describe(*root)["components"][0];
    EXPECT_EQ(dump["mode"], "Drain");
    EXPECT_EQ(dump["anchor"], "Child");
    EXPECT_EQ(dump["mask"], json::array({"Default", "Bomb"}));  // numbers come back as names

    // A copy's plain pointer is re-pointed into the copy.
    SceneObject* copy = engine::instantiate(*root);
    EXPECT_EQ(copy->getComponent<Gauge>()->anchor(), child(copy, "Child")->transform());

    // A mask with all layers is dumped as the single word "Everything" instead of a list, and that
    // word must read back to the same mask.
    g->mask = engine::LayerMask::all();
    EXPECT_EQ(Templates::describe(*root)["components"][0]["mask"], "Everything");
    EXPECT_EQ(build(gaugeNode({{"mask", "Everything"}}))->getComponent<Gauge>()->mask,
              engine::LayerMask::all());
    // An empty array is valid input and gives the same mask as a default-constructed LayerMask.
    EXPECT_EQ(build(gaugeNode({{"mask", json::array()}}))->getComponent<Gauge>()->mask, engine::LayerMask());
}

TEST_F(AccessorTest, WrongValuesFailAtTheirPlace) {
    // pointer is compared exactly, while reason needs only to occur somewhere in the message.
    struct Wrong {
        json fields;
        std::string pointer, reason;
    };
    // For a list, the pointer goes down to the element at fault: in ["Default", "Nope"] the second
    // name is wrong, so the place is /components/0/mask/1. When the value is not a list at all,
    // the pointer stops at the field.
    const Wrong kWrong[] = {
        {{{"top", -1}}, "/components/0/top", "expected a number of at least 0"},
        {{{"top", "high"}}, "/components/0/top", "expected a number"},
        {{{"mode", "Sideways"}}, "/components/0/mode", "expected one of: Fill, Drain"},
        {{{"tint", "red"}}, "/components/0/tint", "expected a colour"},
        {{{"anchor", "Nope"}}, "/components/0/anchor", "no object \"Nope\""},
        {{{"mask", 5}}, "/components/0/mask", "expected an array of layer names"},
        {{{"mask", json::array({"Default", "Nope"})}}, "/components/0/mask/1", "unknown layer \"Nope\""},
        {{{"mask", json::array({40})}}, "/components/0/mask/0", "layer out of range"},
    };
    for (const Wrong& w : kWrong) {
        try {
            build(gaugeNode(w.fields));
            // Reached only when build did not throw. ADD_FAILURE is not fatal, so the remaining
            // rows are still tried.
            ADD_FAILURE() << w.fields.dump() << " was accepted";
        } catch (const engine::TemplateError& e) {
            EXPECT_EQ(e.pointer(), w.pointer) << e.what();
            EXPECT_NE(e.message().find(w.reason), std::string::npos) << e.what();
        }
    }
}

TEST_F(AccessorTest, ATransformKindSwapsTheNodesTransformAndKeepsItsPlacement) {
    // Gauge is listed before Frame on purpose, and its anchor "." means the root itself. If
    // references were resolved before the transform was swapped, the anchor would be left pointing
    // at the replaced transform.
    json doc = {{"position", {1, 2, 3}},
                {"components",
                 json::array({{{"type", "Gauge"}, {"anchor", "."}}, {{"type", "Frame"}, {"margin", 3}}})},
                {"children", json::array({{{"name", "Child"}}})}};
    SceneObject* root = build(doc);
    auto* frame = dynamic_cast<Frame*>(root->transform());
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->margin, 3.0f);
    EXPECT_EQ(frame->localPosition(), glm::vec3(1, 2, 3));
    // The child must hang under the new transform; the swap has to carry over children as well as
    // the position.
    EXPECT_EQ(child(root, "Child")->transform()->parent(), frame);
    EXPECT_EQ(root->getComponent<Gauge>()->anchor(), frame);  // references see the new transform

    json dump = Templates::describe(*root);
    EXPECT_EQ(dump["components"][0]["type"], "Frame");  // listed first, however the file listed it
    EXPECT_EQ(dump["components"][0]["margin"], 3.0);
    // Building the dump and dumping the result must change nothing, including the place of Frame
    // at the head of the list.
    EXPECT_EQ(Templates::describe(*build(dump)), dump);

    SceneObject* copy = engine::instantiate(*root);
    auto* copied = dynamic_cast<Frame*>(copy->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->margin, 3.0f);

    // A node has exactly one transform, so a second transform kind in the same node is refused
    // rather than replacing the first.
    json twice = {{"components", json::array({{{"type", "Frame"}}, {{"type", "Frame"}}})}};
    EXPECT_THROW(build(twice), engine::TemplateError);
}

TEST_F(AccessorTest, ASubclassTakesItsBasesFieldsAndReferences) {
    json doc = gaugeNode({{"level", 4}, {"top", 8}, {"anchor", "Child"}, {"marks", 3}});
    // gaugeNode always writes the type "Gauge", so the type is replaced afterwards.
    doc["components"][0]["type"] = "BigGauge";
    SceneObject* root = build(doc);
    auto* g = root->getComponent<BigGauge>();
    ASSERT_NE(g, nullptr);
    // A level of 4 is above the default top of 1, so it survives only if the inherited fields are
    // still set in the base's order, with top 8 first.
    EXPECT_FLOAT_EQ(g->level(), 4.0f);
    EXPECT_EQ(g->marks, 3);
    SceneObject* copy = engine::instantiate(*root);
    EXPECT_EQ(copy->getComponent<BigGauge>()->anchor(), child(copy, "Child")->transform());
}

TEST_F(AccessorTest, ALabelNamesTheFieldForAnEditorAndLoadingKeepsItsName) {
    class Labelled : public engine::TemplateComponent<Labelled> {
      public:
        int bombLevel = 0;
    };
    // Three names are at play: the member bombLevel, the document key "atkLv" and the label for
    // display. label applies to the field listed just before it.
    ComponentRegistry::define<Labelled>("Labelled.Accessor")
        .field("atkLv", &Labelled::bombLevel)
        .label("Bomb level");
    json described;
    const json all = ComponentRegistry::describe();
    // The description lists all registered types, so the entry is searched by its type. If it were
    // not found, described would stay null and the checks below would fail instead of crashing.
    for (const json& c : all["components"])
        if (c["type"] == "Labelled.Accessor") described = c["fields"][0];
    EXPECT_EQ(described["name"], "atkLv");
    EXPECT_EQ(described["label"], "Bomb level");
    json doc = {{"name", "L"}, {"components", json::array({{{"type", "Labelled.Accessor"}, {"atkLv", 3}}})}};
    EXPECT_EQ(build(doc)->getComponent<Labelled>()->bombLevel, 3);
}

TEST_F(AccessorTest, RefiningOrRegisteringWrongIsCaughtAtOnce) {
    class Bare : public engine::TemplateComponent<Bare> {};
    class Unlisted : public engine::TemplateComponent<Unlisted> {};
    class Derived : public engine::ComponentBase<Derived, Unlisted> {};
    // The result of define is kept so that both calls below act on the same description, which has
    // no field yet.
    auto bare = ComponentRegistry::define<Bare>("Bare.Accessor");
    EXPECT_THROW(bare.within(0, 1), std::logic_error);    // no field to limit yet
    EXPECT_THROW(bare.label("Level"), std::logic_error);  // nor to name
    // Unlisted is never defined, so there is no field list for Derived to take over.
    EXPECT_THROW(ComponentRegistry::define<Derived>("Derived.Accessor").fieldsOf<Unlisted>(),
                 std::logic_error);
    // Frame was registered in SetUp, and a new name does not help: a class can be registered only
    // once.
    EXPECT_THROW(ComponentRegistry::defineTransform<Frame>("FrameAgain"), std::logic_error);
}

}  // namespace
