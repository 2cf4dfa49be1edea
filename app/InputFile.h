#pragma once
// Reads the file of --input. It comes from outside, so it is read with bounds: only a regular
// file (a FIFO would block the game before its first frame, where even SIGTERM cannot end it, and
// /dev/zero never ends), and at most kMaxInputFileBytes.

#include <cstddef>
#include <optional>
#include <string>

inline constexpr std::size_t kMaxInputFileBytes = std::size_t{16} << 20;

// The file's text, or none with `error` saying why.
std::optional<std::string> readInputFile(const std::string& path, std::string& error,
                                         std::size_t maxBytes = kMaxInputFileBytes);
