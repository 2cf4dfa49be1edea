// Every test process starts with the same surroundings, however it is launched (ctest, by hand,
// a debugger): where the sources and the build are, and SDL's headless video and audio drivers.
// Values already set in the environment win.
//
// The engine names only its own layers and tags. Its tests and fixtures use a sample project's
// layers "Building" (8) and "Bomb" (9) and tags "Player", "Ground" and "NoGray", at the slots the
// game gives them, so a game test that also defines them gets the same ones.

#include <cstdlib>

#include "engine/core/Layers.h"

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("BF_SOURCE_DIR", BF_TEST_SOURCE_DIR, 0);
        setenv("BF_BINARY_DIR", BF_TEST_BINARY_DIR, 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Layers::define(8, "Building");
        engine::Layers::define(9, "Bomb");
        for (const char* tag : {"Player", "Ground", "NoGray"}) engine::Tags::define(tag);
    }
};

const TestEnvironment environment;

}  // namespace
