#pragma once
// Builds the first scene: the root object that carries GameManager and the environment root.

#include <string>

inline constexpr const char* kFirstScene = "Main";

void registerGameScenes();
// Hands the settings the framework needs (time server, bundle key) to their users.
void applySettings();
