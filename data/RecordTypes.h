#pragma once
// The player record classes by name, for tools that turn a record's JSON picture (as NrbfToJson
// gives it) back into its stored stream.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class RecordTypes {
  public:
    using Encoder = std::function<std::vector<uint8_t>(const nlohmann::ordered_json& picture)>;

    // Null for a name that is not one of the records. The encoder throws RecordJsonError for a
    // picture that does not fit the class.
    static const Encoder* Find(std::string_view className);
    static std::vector<std::string> Names();
};
