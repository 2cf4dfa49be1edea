#pragma once
// Hooks the screens into the game manager's start-up: the loading screen on layer 0 (which goes
// on to the world, the main screen and the tutorial), the stored sound switches, and the
// developer panel's key (F1), or the panel itself at once with `openDeveloperPanel`. While the
// loading bar fills, what the first minute of play opens is read ahead.

struct StartUp {
    // The templates and sounds the first minute of play needs (engine::Preloader's list).
    static constexpr const char* kPreloadList = "Settings/preload";
    static void Install(bool openDeveloperPanel);
};
