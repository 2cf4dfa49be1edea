#pragma once
// The built-in player (--autoplay): plays the game as a person would. It looks at the world to
// decide where to go (the character, the buildings still standing, the hall's places, the
// tutorial's points, what the screens show), but it acts only through input: one finger drags the
// floating stick, another taps buttons where they are drawn, and a tap only counts when the
// event system would deliver it to that button (a grey or covered button is not pressed).
//
// What it does: finishes the tutorial; then in a level walks to the nearest standing building and
// waits by it while the character bombs it (from the gap beside a close neighbour, stepping over to
// that neighbour while the first bomb burns, so one sets the other off, then stepping back to
// watch); when its minerals are worth a sale (or the level is cleared) it takes the back button to
// the hall, sells, buys every bomb level it can afford and rides the elevator back.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FuncTriggerPoint;

namespace engine {
class Collider;
}

namespace engine::ui {
class Button;
}

class AutoPlayer : public engine::ComponentBase<AutoPlayer> {
  public:
    // Adds the player on an object of its own that outlives scene changes.
    static AutoPlayer* Install();

    // What it is doing now, for logs and tests ("walk to building", "sell", ...).
    const std::string& Activity() const { return activity_; }

    void Update() override;

  private:
    // the two fingers
    void Steer(std::optional<glm::vec2> direction);
    void ReleaseStick();
    bool Tap(engine::ui::Button* button);
    static bool Reachable(engine::ui::Button* button, glm::vec2& screenPoint);

    // decisions
    bool HandleDialogs();
    void PlayTutorial(int step, int scene);
    void PlayLevel();
    void PlayHall();
    bool WalkTo(const glm::vec3& target, float arriveWithin);
    std::optional<glm::vec3> WatchSpot(const glm::vec3& here) const;
    std::optional<glm::vec3> ChainSpot(engine::Collider* current,
                                       const std::vector<engine::Collider*>& standing) const;
    void VisitZone(FuncTriggerPoint* zone);
    bool WantsToSell() const;

    // Chains: a wall this close to the bomb just put (a little inside the chain radius, as the
    // next bomb sits a little above or beside that point) is worth the step while the bomb has
    // more than a second of its fuse left; two buildings this close make a pair worth standing
    // between (when the gap is wide enough to stand in), this far off the wall, at bomb height.
    static constexpr float kChainReach = 1.3f;
    static constexpr double kChainWindow = 1.8;
    static constexpr float kPairGap = 1.2f;
    static constexpr float kNarrowestGap = 0.5f;
    static constexpr float kStandOff = 0.3f;
    static constexpr float kBombHeight = 0.5f;
    // How far from a pair of armed bombs it stands to watch them.
    static constexpr float kWatchDistance = 2.6f;

    static constexpr int kStickFinger = 7;
    static constexpr int kTapFinger = 8;
    bool stickDown_ = false;
    glm::vec2 stickAnchor_{0.0f};
    std::optional<glm::vec2> pendingTapUp_;
    // The button it is about to tap and for how many frames it has seen it.
    static constexpr int kReactionFrames = 9;
    engine::Ref<engine::ui::Button> seenButton_;
    int seenFor_ = 0;
    int tapCooldown_ = 0;
    // Walking into a wall: how long progress has stalled, and a sidestep to get round it.
    glm::vec3 lastPosition_{0.0f};
    int stalledFrames_ = 0;
    int sidestepFrames_ = 0;
    glm::vec2 sidestep_{0.0f};
    // The hall visit: selling happens once per visit, then upgrades, then the elevator.
    bool soldThisVisit_ = false;
    bool upgradedThisVisit_ = false;
    int lastScene_ = -1;
    int waitedInZone_ = 0;
    int stepOutFrames_ = 0;
    std::string activity_ = "start";
};
