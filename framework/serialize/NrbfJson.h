#pragma once
// A readable JSON picture of a document, for `blastfield-tool nrbf dump` and for tests. A class
// record becomes an object whose first key is "$class" followed by its members in stream order;
// strings, numbers, booleans and null stand as themselves (a float in its shortest form); a date-time is
// {"$ticks": N, "$kind": K} and a time span {"$timespan": N}; a generic List is an array of its first _size
// items; a generic Dictionary is {"$map": [[key, value], ...]} in stream order; other arrays are arrays
// (nested per rank for rectangular ones). Shared objects are repeated where they are referenced, within a cap
// on the output's size that grows with the stream's (NrbfExpansionBudget).

#include <cstddef>

#include <nlohmann/json.hpp>

#include "framework/serialize/NrbfDocument.h"

namespace BaseFramework {

inline constexpr size_t kNrbfJsonBudget = size_t{64} << 20;

// Throws SerializationError when the output would exceed `budget` (nodes plus string bytes); the
// first form's budget is NrbfExpansionBudget(stream bytes, kNrbfJsonBudget).
nlohmann::ordered_json NrbfToJson(const NrbfDocument& document);
nlohmann::ordered_json NrbfToJson(const NrbfDocument& document, size_t budget);

}  // namespace BaseFramework
