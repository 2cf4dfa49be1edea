// [engine][template] the registry: one description per class, the describe dump, mistakes

#include <gtest/gtest.h>

#include "engine/template/TemplateBuilder.h"
#include "tests/engine/template/TemplateTestBase.h"

namespace {

using bftest::Probe;
using bftest::TemplateTest;
using engine::ComponentRegistry;
using engine::Templates;
using nlohmann::json;

// Not registered by a shared helper; the test of registration mistakes defines it itself as
// "Plain.Test".
class Plain : public engine::TemplateComponent<Plain> {
  public:
    int value = 0;
};

TEST_F(TemplateTest, DescribeListsEveryFieldWithItsKind) {
    json all = ComponentRegistry::describe();
    const json* probe = nullptr;
    for (const json& c : all["components"])
        if (c["type"] == "Probe") probe = &c;
    // probe points into all, so all has to outlive it. The check is fatal because the next loop
    // dereferences the pointer.
    ASSERT_NE(probe, nullptr);
    std::map<std::string, json> fields;
    for (const json& f : (*probe)["fields"]) fields[f["name"]] = f;
    const std::pair<const char*, const char*> kinds[] = {
        {"flag", "bool"},     {"count", "int"},    {"small", "int"},     {"speed", "float"},
        {"label", "string"},  {"mode", "enum"},    {"tint", "color"},    {"offset", "vector3"},
        {"turn", "rotation"}, {"weights", "list"}, {"target", "object"}, {"buddy", "component"},
        {"targets", "list"},  {"icon", "sprite"},  {"clip", "audio"},    {"spawn", "template"},
    };
    // The size is compared before the loop because fields[name] adds a null entry for a name that
    // is missing. It also catches a field added to Probe without a row in this table.
    EXPECT_EQ(fields.size(), std::size(kinds));
    for (auto& [name, kind] : kinds) EXPECT_EQ(fields[name]["kind"], kind) << name;
    EXPECT_EQ(fields["mode"]["values"], json::array({"Loop", "Once"}));
    EXPECT_EQ(fields["weights"]["element"], "float");
    EXPECT_EQ(fields["targets"]["element"], "object");
    // The component kind gives the C++ class name with its namespace, not the registered name
    // "Probe".
    EXPECT_EQ(fields["buddy"]["component"], "bftest::Probe");
}

TEST_F(TemplateTest, RegistrationMistakesAreCaughtAtOnce) {
    // Probe is already registered by the time the test runs, so even an unused name is refused.
    EXPECT_THROW(ComponentRegistry::define<Probe>("ProbeAgain"), std::logic_error);  // the class again
    auto plain = ComponentRegistry::define<Plain>("Plain.Test");
    EXPECT_THROW(ComponentRegistry::define<Plain>("Plain.Test"), std::logic_error);
    // The description stays usable after the refused define above: this field is accepted, and
    // only its repetition throws.
    plain.field("value", &Plain::value);
    EXPECT_THROW(plain.field("value", &Plain::value), std::logic_error);
    // "type" and "enabled" are keys that a component entry in a template already uses for itself,
    // so a field of that name could not be told apart from them.
    EXPECT_THROW(plain.field("type", &Plain::value), std::logic_error);
    EXPECT_THROW(plain.field("enabled", &Plain::value), std::logic_error);
    EXPECT_EQ(ComponentRegistry::find<Plain>(), ComponentRegistry::find("Plain.Test"));
    // Looking up an unknown name gives null and does not throw, unlike the registration mistakes
    // above.
    EXPECT_EQ(ComponentRegistry::find("Nope"), nullptr);
}

TEST_F(TemplateTest, TreeDumpReadsBackToTheSameTree) {
    engine::SceneObject* player = Templates::load("Character/Player");
    ASSERT_NE(player, nullptr);
    json dump = Templates::describe(*player);
    EXPECT_EQ(dump["name"], "Player");
    EXPECT_EQ(dump["tag"], "Player");
    EXPECT_EQ(dump["layer"], "Building");
    const json& root = dump["components"][0];
    EXPECT_EQ(root["type"], "Probe");
    // References to objects are dumped as paths from the root of the dumped tree, with "." for the
    // root itself.
    EXPECT_EQ(root["target"], "Body/Arm");
    EXPECT_EQ(root["targets"], json::array({".", "Body", "Body/Arm"}));
    EXPECT_EQ(root["mode"], "Once");
    EXPECT_EQ(root["clip"], "Audio/blast");
    EXPECT_EQ(root["spawn"], "Effects/Spark");
    // The first child of the first child is Body/Arm, the object that is switched off and whose
    // component is disabled. Both switches have to appear in the dump.
    EXPECT_EQ(dump["children"][0]["children"][0]["active"], false);
    EXPECT_EQ(dump["children"][0]["children"][0]["components"][0]["enabled"], false);

    EXPECT_EQ(root["icon"], "SpriteAtlas/ItemAtlas:7");

    // The dump is itself a template: building it gives the same dump again.
    const json& input = dump;
    eng().beginBuild();
    // The callback fails if it is called, which shows that the dump holds its nested parts written
    // out instead of naming the templates they came from.
    engine::TemplateBuilder builder(
        "dump", [](const std::string&, const engine::ReadContext& at) -> engine::SceneObject* {
            at.fail("no nested templates in a dump");
        });
    engine::SceneObject* rebuilt = builder.build(input, nullptr, "Player");
    eng().endBuild();
    ASSERT_NE(rebuilt, nullptr);
    // Comparing dumps compares the two trees by value; their objects are different ones.
    EXPECT_EQ(Templates::describe(*rebuilt), dump);
}

}  // namespace
