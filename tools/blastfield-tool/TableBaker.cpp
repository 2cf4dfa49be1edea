/*
 * Reads a folder of JSON table sources and returns each one as serialized bytes, refusing the
 * whole folder at the first fault. A file's name selects a row class, and that class selects a
 * baker, which converts the rows, checks them and serializes them. Checks that compare two tables
 * cannot run while files are still being read, so the validators queue them in a shared Counts and
 * BakeFolder runs them after its loop. Nothing is written to disk here.
 */
#include "tools/blastfield-tool/TableBaker.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "config/BombBean.h"
#include "config/BuildBean.h"
#include "config/ConfigHelper.h"
#include "config/MineralBean.h"
#include "config/RecordFromJson.h"
#include "config/SceneBuildDataBean.h"
#include "framework/serialize/SerializeUtil.h"
#include "tools/blastfield-tool/ToolCommand.h"

namespace tool {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// What later checks need to know of the tables baked so far.
struct Counts {
    // Keyed by table name, not row class, so a numbered variant has its own entry and does not
    // change the count of the plain table.
    std::map<std::string, size_t> rows;
    std::vector<std::function<void()>> crossChecks;  // run once every table is read
};

// Carries status kFailed, which stands for readable input with wrong content. BakeFolder throws
// kUnreadable itself for the other kind.
[[noreturn]] void fail(const std::string& table, const std::string& what) {
    throw ToolFailure(kFailed, table + ".json: " + what);
}

// "120" passes; "", "-1", "1.5" and " 7" do not. The length is not limited.
bool isDecimal(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One comparison catches gaps, duplicates and wrong order: IDs 0, 1, 3 stop at index 2 with "row 2
// has ID 3".
template <class Row>
void checkIds(const std::string& table, const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].ID != static_cast<int32_t>(i))
            fail(table, "row " + std::to_string(i) + " has ID " + std::to_string(rows[i].ID));
    }
}

void checkNumber(const std::string& table, size_t row, const char* member, const std::string& text) {
    if (!isDecimal(text))
        fail(table, "row " + std::to_string(row) + ": " + member + " '" + text + "' is not a decimal number");
}

// Only bomb tables are refused when empty; the other overloads accept a table without rows.
void validate(const std::string& table, const std::vector<BombBean>& rows, Counts&) {
    if (rows.empty()) fail(table, "a bomb table needs at least one row");
    checkIds(table, rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        checkNumber(table, i, "ATK", rows[i].ATK);
        checkNumber(table, i, "Price", rows[i].Price);
    }
}

void validate(const std::string& table, const std::vector<BuildBean>& rows, Counts& counts) {
    checkIds(table, rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        checkNumber(table, i, "HP", rows[i].HP);
        if (rows[i].ModelID < 1) fail(table, "row " + std::to_string(i) + ": ModelID must be 1 or more");
    }
    // The lambda outlives this call and the vector in bake, so it copies the table name and the
    // rows. Counts is held by reference because its row counts are still incomplete now; it lives
    // in BakeFolder until the checks have run.
    counts.crossChecks.push_back([table, rows, &counts] {
        auto minerals = counts.rows.find("MineralBean");
        // A folder without a MineralBean source has nothing to compare with, so the check passes.
        if (minerals == counts.rows.end()) return;
        for (size_t i = 0; i < rows.size(); ++i) {
            // The negative test must come first, since the cast would turn -1 into a huge number.
            // With 5 mineral rows, 0 to 4 pass and 5 fails.
            if (rows[i].MineralID < 0 || static_cast<size_t>(rows[i].MineralID) >= minerals->second)
                fail(table,
                     "row " + std::to_string(i) + ": no mineral row " + std::to_string(rows[i].MineralID));
        }
    });
}

void validate(const std::string& table, const std::vector<MineralBean>& rows, Counts&) {
    checkIds(table, rows);
    for (size_t i = 0; i < rows.size(); ++i) checkNumber(table, i, "Price", rows[i].Price);
}

// Does not call checkIds, so the rows of these tables may carry any ID.
void validate(const std::string& table, const std::vector<SceneBuildDataBean>& rows, Counts& counts) {
    counts.crossChecks.push_back([table, rows, &counts] {
        auto builds = counts.rows.find("BuildBean");
        if (builds == counts.rows.end()) return;
        for (size_t i = 0; i < rows.size(); ++i) {
            // A negative buildID is accepted without a lookup; only values from 0 up must name an
            // existing row.
            if (rows[i].buildID >= 0 && static_cast<size_t>(rows[i].buildID) >= builds->second)
                fail(table,
                     "row " + std::to_string(i) + ": no building kind " + std::to_string(rows[i].buildID));
        }
    });
}

// The member names of a row class, in its order.
struct MemberNames {
    // Filled by passing this object to Describe as its visitor. Returning *this lets the calls be
    // chained.
    std::vector<std::string> names;
    template <class F>
    MemberNames& operator()(std::string_view name, F&) {
        names.emplace_back(name);
        return *this;
    }
};

// A row that leaves a member out would be baked with the member's default (0, ""), which is
// never what a hand-edited table means: every member must be written.
template <class Row>
void checkComplete(const std::string& table, const Json& rows) {
    MemberNames members;
    // Only gives Describe members to bind to; its values are not read.
    Row row;
    BaseFramework::NrbfSchema<Row>::Describe(members, row);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].is_object()) continue;  // RecordFromJson names this fault
        for (const auto& name : members.names) {
            if (!rows[i].contains(name)) fail(table, "row " + std::to_string(i) + " has no " + name);
        }
    }
}

template <class Row>
BakedTable bake(const std::string& table, const Json& json, Counts& counts) {
    std::vector<Row> rows;
    try {
        if (!json.is_array()) fail(table, "a table is a JSON array of rows");
        // Conversion comes before checkComplete, so faults it reports with RecordJsonError are
        // named first. The ToolFailure thrown by fail is not a RecordJsonError and passes through
        // the handler below.
        rows = RecordFromJson<std::vector<Row>>(json);
        checkComplete<Row>(table, json);
    } catch (const RecordJsonError& e) {
        fail(table, e.what());
    }
    validate(table, rows, counts);
    counts.rows[table] = rows.size();
    return {table, rows.size(), BaseFramework::SerializeUtil::SerializeToBinary(rows)};
}

using Baker = BakedTable (*)(const std::string&, const Json&, Counts&);

// A new table kind needs an entry here and a validate overload for its row class. RowClassOf also
// searches these keys, so they must be the exact row class names.
const std::map<std::string, Baker>& bakers() {
    static const std::map<std::string, Baker> table = {
        {"BombBean", bake<BombBean>},
        {"BuildBean", bake<BuildBean>},
        {"MineralBean", bake<MineralBean>},
        {"SceneBuildDataBean", bake<SceneBuildDataBean>},
    };
    return table;
}

}  // namespace

std::string TableBaker::RowClassOf(const std::string& tableName) {
    for (const auto& [rowClass, baker] : bakers()) {
        if (tableName == rowClass) return rowClass;
        // A variant is a level number placed before "Bean".
        std::string stem = rowClass.substr(0, rowClass.size() - 4);
        // The length test keeps the subtraction below from wrapping around, and leaves at least
        // one character for the variant.
        if (tableName.size() <= rowClass.size() || tableName.rfind(stem, 0) != 0) continue;
        // For "SceneBuildData3Bean" the stem has 14 characters and the names have 19 and 18, so
        // this takes one character at 14: "3".
        std::string variant = tableName.substr(stem.size(), tableName.size() - rowClass.size());
        // Rebuilding the name and comparing all of it also checks the ending, which the tests
        // above do not look at.
        if (isDecimal(variant) && ConfigHelper::VariantName(rowClass, variant) == tableName) return rowClass;
    }
    return {};
}

std::vector<BakedTable> TableBaker::BakeFolder(const fs::path& sourceFolder) {
    std::error_code ec;
    if (!fs::is_directory(sourceFolder, ec))
        throw ToolFailure(kUnreadable, sourceFolder.string() + " is not a folder");
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(sourceFolder, ec)) {
        // Not only regular files: a source that is there but cannot be read must be reported.
        if (!entry.is_directory() && entry.path().extension() == ".json") sources.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting fixes the order of the result and which faulty file
    // is reported first.
    std::sort(sources.begin(), sources.end());
    Counts counts;
    std::vector<BakedTable> baked;
    for (const fs::path& source : sources) {
        std::string table = source.stem().string();
        std::string rowClass = RowClassOf(table);
        // One stray .json file stops the whole bake instead of being skipped.
        if (rowClass.empty()) fail(table, "no row class has a table of this name");
        std::ifstream in(source, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Input that cannot be read at all is status 2, as the tool's help says; a readable
        // table with wrong values is status 1.
        if (!in.is_open() || in.bad()) throw ToolFailure(kUnreadable, table + ".json: cannot be read");
        Json json;
        try {
            json = Json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            throw ToolFailure(kUnreadable, table + ".json: not JSON: " + e.what());
        }
        // The lookup cannot miss, because RowClassOf returns a key of this same map.
        baked.push_back(bakers().at(rowClass)(table, json, counts));
    }
    // BuildBean sorts before MineralBean, so its mineral check could not have run inside the loop.
    // A failure here discards all the baked tables.
    for (const auto& check : counts.crossChecks) check();
    return baked;
}

}  // namespace tool
