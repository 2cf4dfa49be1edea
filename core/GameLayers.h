#pragma once
// The game's physics layers and object tags. The engine knows only its own; the game names these
// before any template that uses them loads (registerGameComponents and the app call Define, and so
// does every game-side use of the names). Later calls do nothing.

namespace GameLayers {

constexpr int Building = 8;
constexpr int Bomb = 9;

constexpr const char* PlayerTag = "Player";
constexpr const char* GroundTag = "Ground";

void Define();

}  // namespace GameLayers
