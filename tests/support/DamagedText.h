#pragma once
// Stored texts damaged the ways a save can be damaged, for the tests of what loading does with
// them.

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/serialize/Base64.h"
#include "framework/serialize/NrbfStreamWriter.h"

namespace bftest {

// A stream whose one array claims two billion elements.
inline std::string HugeLengths() {
    BaseFramework::NrbfStreamWriter w;
    w.Header(1);
    w.Record(BaseFramework::NrbfRecordType::ArraySinglePrimitive);
    w.I32(1);
    w.I32(INT32_MAX);
    w.U8(static_cast<uint8_t>(BaseFramework::NrbfPrimitiveType::Int32));
    w.End();
    return BaseFramework::Base64::Encode(w.Take());
}

// Well-formed Base64 of bytes that are no stream at all.
inline std::string Base64OfGarbage() {
    return BaseFramework::Base64::Encode(std::vector<uint8_t>(40, 0x5a));
}

// The first half of a stored text and one character more: the Base64 or the stream ends early.
inline std::string CutShort(const std::string& text) {
    return text.substr(0, text.size() / 2 + 1);
}

}  // namespace bftest
