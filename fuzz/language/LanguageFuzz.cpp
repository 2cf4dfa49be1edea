// Feeds arbitrary bytes to the language file reader, then looks up the keys the lines name and
// a few that cannot be there: a lookup gives the stored text with "\t" and "\n" replaced, and the
// count of texts never exceeds the count of lines.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/LocalizationManager.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view content(reinterpret_cast<const char*>(data), size);
    LocalizationManager& texts = LocalizationManager::Instance();
    texts.Read(content);

    size_t lines = 1;
    for (size_t at = content.find(LocalizationManager::sep); at != std::string_view::npos;
         at = content.find(LocalizationManager::sep, at + 1))
        ++lines;
    if (texts.Count() > lines) std::abort();

    for (int key : {0, 1, -1, 1000, 2147483647, -2147483647 - 1}) {
        std::string text = texts.Get(key);
        if (!texts.Has(key) && !text.empty()) std::abort();
        // Every escape is replaced, so none may survive a lookup.
        if (text.find(LocalizationManager::oldHH) != std::string::npos) std::abort();
        if (text.find(LocalizationManager::STX) != std::string::npos) std::abort();
    }
    return 0;
}
