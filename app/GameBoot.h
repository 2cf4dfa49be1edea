#pragma once
// Builds the first scene: the root object that carries GameManager and the environment root.

#include <string>

inline constexpr const char* kFirstScene = "Main";

void registerGameScenes();
// Hands the settings the framework needs (time server, bundle key) to their users.
void applySettings();
// Connects the game's modules: saves on focus loss/pause/quit, template components, the start-up
// screens (with the developer panel open when asked), the graphics device the Android bridge
// reports.
void installGameServices(bool hasWindow, bool openDeveloperPanel = false);
// Whether the main screen is open and not closing (start-up has finished).
bool mainScreenShown();
