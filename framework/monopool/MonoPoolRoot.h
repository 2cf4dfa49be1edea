#pragma once
// The persistent parent of every cached pooled scene object. It has no behaviour; keeping the
// parked objects under one root that survives level changes keeps them out of the levels' trees.

#include "framework/core/MonoSingleton.h"

namespace BaseFramework {

class MonoPoolRoot : public MonoSingleton<MonoPoolRoot> {};

}  // namespace BaseFramework
