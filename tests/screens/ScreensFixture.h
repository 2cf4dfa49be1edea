#pragma once
// A fresh engine with the game's components and shipped resources (the real dialog templates),
// an in-memory player store, a 750 × 1334 screen with an event system, and a stand-in for the
// world that records what the screens ask of it. Frames pump the timers and "ON_UPDATE" as the
// game manager does.

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace bftest {

class ScreensTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    void step(int n = 1, float dt = kFrame);
    void seconds(double s, float dt = kFrame);

    // A finger down and up on the centre of an interface rectangle, through the event system.
    void tap(const engine::Component* onObject);
    void tapAt(glm::vec2 screenPoint);
    static glm::vec2 ScreenCentre(const engine::ui::RectTransform* rect);

    // Replaces a shipped table with rows made here (until the test ends).
    void setTable(const std::string& name, std::vector<uint8_t> bytes);

    // what the screens asked of the world
    int resumed = 0;
    int portals = 0;
    std::vector<int> collectHuds;
    std::vector<glm::vec3> guidePoints;
    glm::vec3 character{0.0f};

  private:
    std::map<std::string, std::vector<uint8_t>> tables_;
};

}  // namespace bftest
