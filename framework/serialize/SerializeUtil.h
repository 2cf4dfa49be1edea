#pragma once
// The front the player records and config tables use: a value to MS-NRBF bytes or to the Base64
// text the preference store keeps, and back. Deserialize gives none when nothing is stored (empty
// input) and throws SerializationError for bad Base64, a damaged stream, or an object that is not
// a T.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/serialize/Base64.h"
#include "framework/serialize/NrbfSerializer.h"

namespace BaseFramework {

class SerializeUtil {
  public:
    template <class T>
    static std::vector<uint8_t> SerializeToBinary(const T& value) {
        return NrbfSerialize(value);
    }
    template <class T>
    static std::string SerializeToString(const T& value) {
        return Base64::Encode(SerializeToBinary(value));
    }
    template <class T>
    static std::optional<T> Deserialize(std::span<const uint8_t> bytes) {
        return NrbfDeserialize<T>(bytes);
    }
    template <class T>
    static std::optional<T> Deserialize(std::string_view text) {
        std::vector<uint8_t> bytes = Base64::Decode(text);
        return NrbfDeserialize<T>(bytes);
    }
};

}  // namespace BaseFramework
