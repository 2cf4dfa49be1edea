#pragma once
// The Android bridge under the name the game's records call it by; it adds nothing to
// AndroidNative.

#include "framework/android/AndroidNative.h"
