#pragma once
// Turns the JSON sources of the config tables (content/tables/<Name>.json) into the MS-NRBF files
// the game reads (resources/Config/Bean/<Name>), after checking what the game relies on: a row's
// ID equals its position, big numbers are decimal texts, every MineralID has a mineral row, model
// families start at 1, and placed buildings name existing building kinds.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tool {

struct BakedTable {
    std::string name;  // the table name, which is the file name without ".json"
    size_t rows = 0;
    std::vector<uint8_t> bytes;
};

class TableBaker {
  public:
    // Every source in the folder, in name order. Throws ToolFailure naming the file and the fault.
    static std::vector<BakedTable> BakeFolder(const std::filesystem::path& sourceFolder);
    // The row class whose table this name is ("SceneBuildData3Bean" -> "SceneBuildDataBean"),
    // or empty when there is none.
    static std::string RowClassOf(const std::string& tableName);
};

}  // namespace tool
