#pragma once
// A building's stored record lives with the other stored records (data/), where the tools that
// read and write records find it; the world reaches it here too.

#include "data/BuildingSerialData.h"
