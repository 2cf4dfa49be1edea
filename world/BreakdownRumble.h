#pragma once
// A building breaking down gives the player's game controller a short shake, while the vibration
// switch of the settings is on. Where no controller can rumble the engine does nothing.

class BreakdownRumble {
  public:
    static constexpr float kStrength = 0.6f;
    static constexpr float kSeconds = 0.18f;

    // Called once per building breakdown.
    static void OnBuildingBrokeDown();
};
