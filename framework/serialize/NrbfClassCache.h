#pragma once
// Class metadata a reader has already parsed, kept by its exact bytes. The game's streams declare
// the same few classes over and over (every building record names BuildingSerialData, BigInt,
// Vector3Serializer and QuaternionSerializer with all their members and types), and parsing those
// declarations is most of the cost of reading a small record. Bytes equal to a declaration seen
// before parse to the same result, so the reader takes the kept one instead; whatever depends on
// the stream around it (its library ids, the caps of this read) the reader still checks.
//
// One cache per thread, a few dozen small declarations at most.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/serialize/NrbfDocument.h"

namespace BaseFramework {

class NrbfClassCache {
  public:
    struct Entry {
        bool typed = false;
        bool hasLibrary = false;
        std::vector<uint8_t> bytes;  // from the class name to the end of the declaration
        size_t countOffset = 0;      // where the member count stands within `bytes`
        size_t longestString = 0;
        std::shared_ptr<const NrbfClassInfo> info;
    };

    static NrbfClassCache& ForThisThread();

    // The entry whose bytes start `rest`, of the same record kind, if any.
    const Entry* Find(std::span<const uint8_t> rest, bool typed, bool hasLibrary) const;
    // Declarations longer than this are not kept.
    static constexpr size_t kMaxBytes = 1024;
    void Keep(Entry entry);

  private:
    static constexpr size_t kMaxEntries = 32;
    std::vector<Entry> entries_;
    size_t nextEvicted_ = 0;
};

}  // namespace BaseFramework
