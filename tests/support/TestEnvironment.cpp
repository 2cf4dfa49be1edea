// Every test process starts with the same surroundings, however it is launched (ctest, by hand,
// a debugger): where the sources and the build are, and SDL's headless video and audio drivers.
// Values already set in the environment win.

#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("BF_SOURCE_DIR", BF_TEST_SOURCE_DIR, 0);
        setenv("BF_BINARY_DIR", BF_TEST_BINARY_DIR, 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const TestEnvironment environment;

}  // namespace
