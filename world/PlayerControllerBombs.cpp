// The character's bombing: the nearest building not carrying a bomb within detectDistance, found
// with a growing sphere, gets a bomb whenever a charge is ready and the interval has passed.

#include "world/PlayerController.h"

bool PlayerController::CanPutBomb() {
    // Placed once the bomb indicator and the buildings are in.
    return false;
}

void PlayerController::PutBomb() {
    if (!CanPutBomb()) return;
}
