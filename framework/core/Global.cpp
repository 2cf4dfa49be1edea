/*
 * Defines the shared frame time, zero until it is first assigned.
 */
#include "framework/core/Global.h"

namespace BaseFramework {

float Global::deltaTime = 0.0f;

}  // namespace BaseFramework
