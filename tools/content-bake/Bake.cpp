/*
 * Gives generators their access to files: sources are read from the content folder, and results
 * are collected in memory under their resource path. Nothing is written to disk here; the
 * collected files are available through files().
 */
#include "tools/content-bake/Bake.h"

#include <fstream>
#include <sstream>

namespace content_bake {

std::string BakeContext::readText(const std::string& relative) const {
    std::ifstream in(contentDir_ / relative, std::ios::binary);
    if (!in) throw BakeError("cannot read content/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json BakeContext::readJson(const std::string& relative) const {
    try {
        // A BakeError from readText is not a JSON exception, so it passes the handler below with
        // its own message.
        return nlohmann::json::parse(readText(relative));
    } catch (const nlohmann::json::exception& e) {
        throw BakeError("content/" + relative + ": " + e.what());
    }
}

void BakeContext::write(const std::string& resourcePath, std::string bytes) {
    // emplace leaves an existing entry alone, so on a duplicate path the first file is kept and
    // the second is refused.
    auto [it, added] = files_.emplace(resourcePath, std::move(bytes));
    if (!added) throw BakeError("two generators write resources/" + resourcePath);
}

void BakeContext::writeJson(const std::string& resourcePath, const nlohmann::json& value) {
    write(resourcePath, value.dump(2) + "\n");
}

void BakeContext::writeJson(const std::string& resourcePath, const nlohmann::ordered_json& value) {
    write(resourcePath, value.dump(2) + "\n");
}

}  // namespace content_bake
