#pragma once
// Reads an MS-NRBF stream into an NrbfDocument. The stream is treated as hostile: every length is
// checked against the bytes that are left and against the caps in NrbfLimits before anything is
// allocated, nesting is bounded, every reference must name an object of the stream, and the graph
// below the root must be free of cycles. Any fault throws SerializationError with a message that
// names the fault and the byte offset; the reader never reads past the input.

#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/serialize/NrbfDocument.h"

namespace BaseFramework {

struct NrbfLimits {
    size_t maxStringBytes = size_t{1} << 24;
    // Member values plus array elements over the whole stream; null runs count too.
    size_t maxElements = size_t{1} << 20;
    size_t maxRecords = size_t{1} << 20;
    // Inline nesting while reading, and the longest chain of links below the root.
    int maxDepth = 64;
};

class NrbfReader {
  public:
    static NrbfDocument Read(std::span<const uint8_t> bytes, const NrbfLimits& limits = {});

  private:
    class Parser;
};

}  // namespace BaseFramework
