// [engine][registry] a wrong value for an engine component fails the template with the registry's
// one line: file, JSON pointer, reason

#include <gtest/gtest.h>

#include "tests/engine/registry/RegistryTestBase.h"
#include "tests/support/LogCapture.h"

namespace {

using bftest::LogCapture;
using bftest::RegistryTest;
using engine::LogChannel;
using engine::Templates;

// Runs the template loader over a table of broken files and checks that each failure looks the
// same: load returns null, one error line is logged, and the object count is what it was before.
// Each row pairs a template path with the JSON pointer of the bad value and a piece of the reason.
// The single test walks the rows in order, and no row may affect the next, so a failed load must
// leave neither objects nor a loaded entry behind.
struct WrongValue {
    std::string path, pointer, reason;
};

// The pointer is matched together with the file name before it and the colon after it, so it must
// be exact. The reason may be any part of the message: "expected a number" would also match
// "expected a number of at least 1".
const WrongValue kWrong[] = {
    // physics
    {"Bad/BoxSize", "/components/0/size", "expected an array of 3 numbers"},
    {"Bad/TriggerFlag", "/components/0/isTrigger", "expected true or false"},
    {"Bad/NegativeRadius", "/components/0/radius", "expected a number of at least 0"},
    {"Bad/CapsuleAxis", "/components/0/direction", "expected a number from 0 to 2"},
    {"Bad/MassText", "/components/0/mass", "expected a number"},
    // render
    {"Bad/UnknownMesh", "/components/0/mesh",
     "\"Teapot\" is neither a built-in mesh (Cube, Sphere, Cylinder, Capsule, Plane, Cone, Quad) nor a mesh "
     "file: not found"},
    {"Bad/BrokenMesh", "/components/0/mesh", "Meshes/Broken.obj: line 2: colour parts go from 0 to 1"},
    {"Bad/MissingMaterial", "/components/0/material", "bad resource reference \"Materials/Nope\""},
    {"Bad/CullingLayer", "/components/0/cullingMask/1", "unknown layer \"Nope\""},
    {"Bad/ClearFlags", "/components/0/clearFlags", "expected one of: SolidColor, DepthOnly, Nothing"},
    {"Bad/LightColor", "/components/0/color", "expected a colour"},
    {"Bad/LinePoints", "/components/0/positions/1", "expected an array of 3 numbers"},
    // interface
    {"Bad/FillAmount", "/components/1/fillAmount", "expected a number from 0 to 1"},
    {"Bad/MissingSprite", "/components/0/sprite", "no frame \"nope\""},
    {"Bad/SpriteKey", "/components/0/sprite/edge", "unknown key \"edge\""},
    {"Bad/TextNumber", "/components/0/text", "expected a string"},
    {"Bad/ColorsKey", "/components/0/colors/normal", "unknown key \"normal\""},
    {"Bad/TargetMissing", "/components/0/targetGraphic", "bad reference: no object \"Nope\""},
    {"Bad/FillNotRect", "/components/1/fillRect", "\"Plain\" has no engine::ui::RectTransform"},
    {"Bad/TwoRects", "/components/1/type", "an object has one transform"},
    {"Bad/RectOff", "/components/0/enabled", "a transform cannot be switched off"},
    {"Bad/RectSize", "/components/0/sizeDelta", "expected an array of 2 numbers"},
    {"Bad/PaddingNumber", "/components/0/padding", "expected an object"},
    {"Bad/GridCount", "/components/0/constraintCount", "expected a number of at least 1"},
};

TEST_F(RegistryTest, EachWrongValueFailsTheLoadWithOneLineNamingFileAndPlace) {
    Templates::load("Physics/Crate");  // the holder exists, so object counts compare like with like
    for (const auto& wrong : kWrong) {
        size_t objects = eng().objectCount();
        LogCapture log;
        EXPECT_EQ(Templates::load(wrong.path), nullptr) << wrong.path;
        // This has to be an ASSERT, because the next line reads entries()[0], which an empty log
        // does not have. A failure here also ends the loop, so the later rows go unchecked.
        ASSERT_EQ(log.entries().size(), 1u) << wrong.path;
        const std::string& line = log.entries()[0].message;
        EXPECT_EQ(log.entries()[0].channel, LogChannel::Error) << line;
        // For the first row the line must contain "Bad/BoxSize.prefab.json: /components/0/size: ".
        EXPECT_NE(line.find(wrong.path + ".prefab.json: " + wrong.pointer + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(wrong.reason), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_FALSE(Templates::isLoaded(wrong.path)) << wrong.path;
        EXPECT_EQ(eng().objectCount(), objects) << wrong.path;  // no half-built tree left behind
    }
}

}  // namespace
