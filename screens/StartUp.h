#pragma once
// Hooks the screens into the game manager's start-up: the loading screen on layer 0 (which goes
// on to the world, the main screen and the tutorial), the stored sound switches, and the
// developer panel's key (F1), or the panel itself at once with `openDeveloperPanel`.

struct StartUp {
    static void Install(bool openDeveloperPanel);
};
