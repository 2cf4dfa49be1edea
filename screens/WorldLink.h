#pragma once
// What the screens and the tutorial ask of the world (travel, the scene's guide points, the
// character), in one place, so the screens can be tested without a world and the world's
// answers are wired once (WorldLink.cpp).

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

struct WorldLink {
    // Builds the stored scene and the character (start-up).
    static void ResumeFight();
    // Opens the portal at the character, which takes it to the hall.
    static void ShowPortal();
    // One collect indicator of a mineral kind, flying from the character to the sales center.
    static void ShowCollectHud(int kind);
    // Positions of the current scene's guide points, in order.
    static std::vector<glm::vec3> GuidePoints();
    // The character's world position, none without a character.
    static std::optional<glm::vec3> CharacterPosition();

    // Gives the world its ways into the screens: the sales and equip centers, the toast, and the
    // arrival hooks of the main screen and the guide arrow.
    static void InstallScreens();

    // Replacements for tests (empty: the world's own answer).
    struct Overrides {
        std::function<void()> resumeFight;
        std::function<void()> showPortal;
        std::function<void(int)> showCollectHud;
        std::function<std::vector<glm::vec3>()> guidePoints;
        std::function<std::optional<glm::vec3>()> characterPosition;
    };
    static Overrides& overrides();
};
