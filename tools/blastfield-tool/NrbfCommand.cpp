// `nrbf dump` shows a stream as JSON; `nrbf encode` turns such JSON back into a record's stream.

#include <cctype>
#include <iostream>

#include "config/RecordFromJson.h"
#include "data/RecordTypes.h"
#include "framework/serialize/Base64.h"
#include "framework/serialize/NrbfJson.h"
#include "framework/serialize/NrbfReader.h"
#include "framework/serialize/SerializationError.h"
#include "tools/blastfield-tool/ToolCommand.h"

namespace {

using tool::ToolFailure;

const char* kUsage =
    "usage:\n"
    "  blastfield-tool nrbf dump [FILE|-] [--base64]\n"
    "      prints the stream in FILE (standard input when - or none) as JSON; with --base64 the\n"
    "      input is the Base64 text the preference store keeps. A stream that cannot be read\n"
    "      ends with status 2 and one line saying why.\n"
    "  blastfield-tool nrbf encode --class NAME [FILE|-] [--base64]\n"
    "      reads the JSON that dump prints for a player record (NAME: one of the record classes)\n"
    "      and writes its stream to standard output, as Base64 text with --base64.\n";

// Strips white space at both ends: "  QUJD\n" becomes "QUJD", and a text of blanks only becomes
// empty. The cast to unsigned char is needed because isspace is undefined for negative values,
// which bytes above 127 can be.
std::string trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// --base64 is taken before the optional FILE, so that the flag is not left standing where a file
// name is looked for. Without a name, "-" selects standard input.
int dump(tool::Args& args) {
    bool base64 = args.Flag("base64");
    std::string input = args.TakeOptional().value_or("-");
    args.Done();
    std::vector<uint8_t> bytes = tool::ReadInput(input);
    try {
        // A Base64 text usually ends with a newline, as encode itself prints one; it is cut off
        // before decoding.
        if (base64) bytes = BaseFramework::Base64::Decode(trimmed(std::string(bytes.begin(), bytes.end())));
        // Thrown inside the try, so empty input ends with the same unreadable status as a damaged
        // stream. It stands after decoding and so also catches a Base64 text that decodes to
        // nothing.
        if (bytes.empty()) throw BaseFramework::SerializationError("the input is empty");
        auto document = BaseFramework::NrbfReader::Read(bytes);
        std::cout << BaseFramework::NrbfToJson(document).dump(2) << "\n";
    } catch (const BaseFramework::SerializationError& e) {
        throw ToolFailure(tool::kUnreadable, e.what());
    }
    return 0;
}

// The class is looked up before any input is read, so a missing or wrong name is reported without
// waiting on standard input.
int encode(const std::optional<std::string>& className, tool::Args& args) {
    bool base64 = args.Flag("base64");
    std::string input = args.TakeOptional().value_or("-");
    args.Done();
    if (!className) throw ToolFailure(tool::kUsage, "--class NAME is needed");
    const RecordTypes::Encoder* encoder = RecordTypes::Find(*className);
    if (!encoder) {
        // Joins the known names as "A, B, C" for the message; the separator is left out before the
        // first.
        std::string known;
        for (const auto& name : RecordTypes::Names()) known += (known.empty() ? "" : ", ") + name;
        throw ToolFailure(tool::kUsage, "no record class '" + *className + "' (known: " + known + ")");
    }
    std::vector<uint8_t> bytes;
    try {
        // ordered_json keeps the members in the order of the text. Text that is not JSON and JSON
        // that does not fit the record both end as unreadable input, with different messages.
        bytes = (*encoder)(nlohmann::ordered_json::parse(tool::ReadText(input)));
    } catch (const nlohmann::json::exception& e) {
        throw ToolFailure(tool::kUnreadable, std::string("not JSON: ") + e.what());
    } catch (const RecordJsonError& e) {
        throw ToolFailure(tool::kUnreadable, e.what());
    }
    if (base64) {
        std::cout << BaseFramework::Base64::Encode(bytes) << "\n";
    } else {
        // The raw stream gets no newline, since an extra byte would become part of the binary
        // output. The Base64 branch can add one because dump trims it.
        std::cout.write(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}

int run(tool::Args& args) {
    // Options first: their values must not be taken for the command or its arguments.
    std::optional<std::string> className = args.Option("class");
    std::string command = args.Take("a command (dump or encode)");
    if (command == "dump") {
        // --class has already been taken out of args, so dump's own args.Done() could no longer
        // notice it; it has to be refused here.
        if (className) throw ToolFailure(tool::kUsage, "dump takes no --class");
        return dump(args);
    }
    if (command == "encode") return encode(className, args);
    throw ToolFailure(tool::kUsage, "no nrbf command '" + command + "'");
}

const tool::ToolCommand nrbf("nrbf", "read and write MS-NRBF streams (records, tables)", kUsage, run);

}  // namespace
