// [engine][registry] the describe dumps: each area's template dumps into a file that builds the
// same dump again, and the registry lists every engine component with its fields

#include <gtest/gtest.h>

#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateBuilder.h"
#include "tests/engine/registry/RegistryTestBase.h"

namespace {

using bftest::RegistryTest;
using engine::SceneObject;
using engine::Templates;
using nlohmann::json;

// Returns the first component entry of the given type, or null. The pointer leads into node
// itself, so the json passed in must outlive it. The node must hold a "components" key, because
// the const operator[] can't add a missing one.
const json* componentOf(const json& node, const std::string& type) {
    for (const json& c : node["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// Looks only at direct children and returns the first with that name, or null. As with
// componentOf, the result points into the json passed in.
const json* childOf(const json& node, const std::string& name) {
    for (const json& c : node["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

// Goes round the full circle for each template: describe it, build a new object from the
// description, describe that object and compare the two. A field that the dump drops on the way
// out or that the builder reads differently shows up as unequal json.
TEST_F(RegistryTest, EachAreasDumpBuildsBackIntoTheSameDump) {
    for (const char* path : {"Physics/Crate", "Render/Stage", "Ui/Panel"}) {
        SceneObject* tpl = Templates::load(path);
        ASSERT_NE(tpl, nullptr) << path;
        json dump = Templates::describe(*tpl);
        // Rebuilt under a switched-off holder, so nothing wakes and lays itself out.
        SceneObject* holder = SceneObject::create("Holder");
        holder->setActive(false);
        // The build runs between beginBuild and endBuild, and the result is looked at only once
        // the bracket is closed.
        eng().beginBuild();
        engine::TemplateBuilder builder(
            "dump", [](const std::string&, const engine::ReadContext& at) -> SceneObject* {
                // This must not return normally, as the lambda has no object to give back after
                // it.
                at.fail("no nested templates in a dump");
            });
        const json& input = dump;
        SceneObject* rebuilt = builder.build(input, holder->transform(), "Rebuilt");
        eng().endBuild();
        ASSERT_NE(rebuilt, nullptr) << path;
        EXPECT_EQ(Templates::describe(*rebuilt), dump) << path;
    }
}

TEST_F(RegistryTest, DumpNamesResourcesMeshesLayersAndReferencesAsTheFileDoes) {
    // The dump is kept in a named variable because the pointers taken below lead into it.
    json stage = Templates::describe(*Templates::load("Render/Stage"));
    const json* camera = componentOf(*childOf(stage, "Eye"), "Camera");
    ASSERT_NE(camera, nullptr);
    // The layer mask is written as a list of layer names, not as a number.
    EXPECT_EQ((*camera)["cullingMask"], json::array({"Default", "Building"}));
    EXPECT_EQ((*camera)["clearFlags"], "DepthOnly");
    const json* box = componentOf(*childOf(stage, "Box"), "MeshRenderer");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ((*box)["mesh"], "Cube");
    EXPECT_EQ((*box)["material"], "Materials/Red");

    json panel = Templates::describe(*Templates::load("Ui/Panel"));
    const json& icon = *childOf(panel, "Icon");
    EXPECT_EQ(icon["components"][0]["type"], "RectTransform");  // the transform kind comes first
    EXPECT_EQ(icon["components"][0]["anchoredPosition"], json::array({20.0, -30.0}));
    EXPECT_EQ((*componentOf(icon, "Image"))["sprite"], "SpriteAtlas/ItemAtlas:7");
    const json& ok = *childOf(panel, "Ok");
    // With a border of its own the sprite becomes an object holding path and border; the Icon's
    // sprite above, which has none, is just the path string.
    EXPECT_EQ((*componentOf(ok, "Image"))["sprite"],
              json({{"sprite", "SpriteAtlas/ItemAtlas:1001"}, {"border", {1.0, 1.0, 1.0, 1.0}}}));
    // References are written as paths from the root of the dump, not from the component that holds
    // them: the button names its own object "Ok", and the slider below names "Volume/Fill" rather
    // than "Fill".
    EXPECT_EQ((*componentOf(ok, "Button"))["targetGraphic"], "Ok");
    EXPECT_EQ((*componentOf(ok, "Button"))["spriteState"]["pressedSprite"], "SpriteAtlas/ItemAtlas:7");
    const json* slider = componentOf(*childOf(panel, "Volume"), "Slider");
    EXPECT_EQ((*slider)["fillRect"], "Volume/Fill");
    EXPECT_EQ((*slider)["handleRect"], "Volume/Handle");
    // A plain transform is no component of the dump.
    EXPECT_EQ(componentOf(*childOf(stage, "Box"), "Transform"), nullptr);
}

TEST_F(RegistryTest, RegistryListsTheEngineComponentsWithTheirFieldKinds) {
    engine::registerEngineComponents();  // a second call changes nothing
    json all = engine::ComponentRegistry::describe();
    std::map<std::string, json> types;
    // Indexed by type name, so the checks below can look a component up directly whatever order
    // the registry lists them in.
    for (const json& t : all["components"]) types[t["type"]] = t;
    struct Expect {
        const char* type;
        const char* field;
        const char* kind;
    };
    const Expect kinds[] = {
        {"BoxCollider", "size", "vector3"},
        {"BoxCollider", "isTrigger", "bool"},
        {"SphereCollider", "radius", "float"},
        {"CapsuleCollider", "direction", "int"},
        {"CharacterController", "stepOffset", "float"},
        {"Rigidbody", "mass", "float"},
        {"Camera", "cullingMask", "layers"},
        {"Camera", "backgroundColor", "color"},
        {"MeshRenderer", "mesh", "mesh"},
        {"MeshRenderer", "material", "material"},
        {"Light", "lightType", "enum"},
        {"LineRenderer", "positions", "list"},
        {"BlobShadow", "opacity", "float"},
        {"RectTransform", "sizeDelta", "vector2"},
        {"Canvas", "sortingOrder", "int"},
        {"CanvasScaler", "uiScaleMode", "enum"},
        {"CanvasGroup", "alpha", "float"},
        {"Image", "sprite", "sprite"},
        {"Image", "color", "color"},
        {"Text", "text", "string"},
        {"Button", "targetGraphic", "component"},
        {"Button", "colors", "colorBlock"},
        {"Slider", "fillRect", "component"},
        {"ScrollRect", "content", "component"},
        {"ContentSizeFitter", "verticalFit", "enum"},
        {"HorizontalLayoutGroup", "padding", "padding"},
        {"VerticalLayoutGroup", "spacing", "float"},
        {"GridLayoutGroup", "cellSize", "vector2"},
        {"LayoutElement", "ignoreLayout", "bool"},
        {"EventSystem", "pixelDragThreshold", "float"},
    };
    for (const Expect& e : kinds) {
        // Checked before types is indexed, since operator[] on the map would quietly insert a null
        // entry for an unknown type.
        ASSERT_TRUE(types.count(e.type)) << e.type;
        const json* field = nullptr;
        for (const json& f : types[e.type]["fields"])
            if (f["name"] == e.field) field = &f;
        ASSERT_NE(field, nullptr) << e.type << "." << e.field;
        EXPECT_EQ((*field)["kind"], e.kind) << e.type << "." << e.field;
    }
    EXPECT_TRUE(types.count("RectMask2D"));
    // Only a transform kind carries this flag; for the Image the key is absent altogether rather
    // than false.
    EXPECT_EQ(types["RectTransform"]["transform"], true);
    EXPECT_FALSE(types["Image"].contains("transform"));
    // A field of kind "component" also names the C++ type it accepts, so a slider's graphic may be
    // any Graphic while its fill has to be a RectTransform.
    for (const json& f : types["Slider"]["fields"]) {
        if (f["name"] == "targetGraphic") {
            EXPECT_EQ(f["component"], "engine::ui::Graphic");
        }
        if (f["name"] == "fillRect") {
            EXPECT_EQ(f["component"], "engine::ui::RectTransform");
        }
    }
}

}  // namespace
