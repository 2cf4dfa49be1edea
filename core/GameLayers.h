#pragma once
// The game's physics layers and object tags. The engine knows only its own; the game names these
// before any template that uses them loads (registerGameComponents and the app call Define, and so
// does every game-side use of the names), and sets which of them pass through each other. Later
// calls do nothing.

namespace GameLayers {

constexpr int Building = 8;
constexpr int Bomb = 9;
// Loose pieces of buildings: they fall onto the ground and the buildings but through each other,
// as hundreds of them in heaps would cost more than the rest of a frame.
constexpr int Fragment = 10;

constexpr const char* PlayerTag = "Player";
constexpr const char* GroundTag = "Ground";

void Define();

}  // namespace GameLayers
