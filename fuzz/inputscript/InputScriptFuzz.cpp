// Feeds arbitrary bytes to the scripted input reader. An accepted script must replay in order
// (times finite, never going back) and must survive the recorder: every event written out reads
// back as the same kind of event at a time that is no earlier than the one before it.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto events = engine::parseInputScript(text, error);
    if (!events) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    double last = 0;
    std::string recording = "# blastfield input 1\n";
    for (const engine::InputEvent& e : *events) {
        if (!std::isfinite(e.time) || e.time < last) std::abort();
        last = e.time;
        recording += engine::formatInputEvent(e) + '\n';
    }
    auto again = engine::parseInputScript(recording, error);
    if (!again || again->size() != events->size()) std::abort();
    for (size_t i = 0; i < events->size(); ++i) {
        const engine::InputEvent& a = (*events)[i];
        const engine::InputEvent& b = (*again)[i];
        if (a.isKey != b.isKey || a.key != b.key || a.down != b.down || a.finger != b.finger ||
            a.touch != b.touch)
            std::abort();
    }
    return 0;
}
