/*
 * Turns the argument list into a CommandLine, or into nullopt and a message in `error` at the
 * first problem. One pass over the arguments sets flags and stores values, refusing malformed ones
 * as it meets them; checks on combinations follow the loop, so they hold whatever order the
 * options came in. Screen and safe area are parsed here to test them but kept as text, which main
 * parses again when it applies them. A new option needs a branch in the chain and a line in the
 * usage text.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "engine/core/Screen.h"

namespace {

// Succeeds only when the whole text is one decimal number that fits 64 bits. from_chars skips no
// spaces and takes no plus sign, so " 5" and "+5" fail, as do empty and overflowing texts. "-5"
// passes, so callers check the range.
bool parseInt(const std::string& text, std::int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use and still reports success, so without
    // the end check "12x" would pass as 12.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string usageText() {
    return "Usage: blastfield [options]\n"
           "  --help              show this text and exit\n"
           "  --version           show the version and exit\n"
           "  --headless          run without window, GPU or sound, on a fixed 1/30 s step\n"
           "  --frames N          stop after N frames (with or without a window)\n"
           "  --until-main-screen stop after the first frame that shows the main screen (start-up timing)\n"
           "  --fixed-step        with a window, step the game 1/30 s per frame whatever the drawing takes,\n"
           "                      so a screenshot of frame N shows the same moment on every run\n"
           "  --resources DIR     the built-in resources folder (default: ../resources next to the "
           "executable)\n"
           "  --data-dir DIR      the player's store folder (default: $XDG_DATA_HOME/blastfield)\n"
           "  --window WxH        window size in pixels (default 450x800)\n"
           "  --screen WxH        run on a phone screen of this size (e.g. 1080x2340): the world, the\n"
           "                      interface and touches use it, screenshots have its size, and the\n"
           "                      window shows it scaled to fit\n"
           "  --safe-area x,y,w,h the safe area of that screen (or of the window), in pixels from the\n"
           "                      bottom-left; it must fit inside it\n"
           "  --record FILE       write this session's touches and keys to FILE\n"
           "  --input FILE        play back touches and keys from FILE (as --record writes them)\n"
           "  --autoplay          the built-in player plays the game through touches and taps\n"
           "  --gm                opens the developer panel at start (F1 opens and closes it)\n"
           "  --report FILE       when the run ends, write what it reached as JSON to FILE\n"
           "  --progress FILE     while it runs, write a JSON line to FILE whenever the gold, minerals,\n"
           "                      bomb level or tutorial step change (and every 0.1 s of game time)\n"
           "  --screenshot PATH   save a PNG of the last frame (with --frames N: of frame N; alone: of the "
           "first)\n";
}

// An option given twice keeps its last value. --help and --version do not end the pass, so a bad
// option after them still fails the whole line. `error` is not touched on success.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the next argument, so the loop's own ++i continues after the value: for
        // {"--frames", "5", "--gm"} i goes from 0 to 1 here and then to 2. The value is taken
        // whatever it looks like, so "--record --gm" records to a file named --gm. `a` still
        // refers to the option afterwards.
        auto value = [&](const char* option) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(option) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--until-main-screen") {
            cl.untilMainScreen = true;
        } else if (a == "--fixed-step") {
            cl.fixedStep = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            // -1 is the default for "until quit", so negative numbers are refused rather than
            // taken as that; 0 is accepted.
            if (!parseInt(*v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number of at least 0, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--resources") {
            const std::string* v = value("--resources");
            if (!v) return std::nullopt;
            // An empty value is accepted and acts like leaving the option out: main then uses the
            // default folder.
            cl.resources = *v;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (a == "--window") {
            const std::string* v = value("--window");
            if (!v) return std::nullopt;
            size_t x = v->find('x');
            std::int64_t w = 0, h = 0;
            // "450x800" splits at index 3 into "450" and "800". "450x" leaves an empty second part
            // and "450x800x2" leaves "800x2", and parseInt refuses both. The limits are tested on
            // the 64-bit values, so the casts to int below lose nothing.
            if (x == std::string::npos || !parseInt(v->substr(0, x), w) || !parseInt(v->substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--window needs WIDTHxHEIGHT (64 to 16384 each), not '" + *v + "'";
                return std::nullopt;
            }
            cl.windowWidth = static_cast<int>(w);
            cl.windowHeight = static_cast<int>(h);
        } else if (a == "--record" || a == "--input" || a == "--screen" || a == "--safe-area") {
            const std::string* v = value(a.c_str());
            if (!v) return std::nullopt;
            // An empty string in CommandLine means the option was not given, so an empty value
            // would otherwise be ignored without a word.
            if (v->empty()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            if (a == "--screen" && !engine::Screen::parseSize(*v)) {
                error = "--screen needs WIDTHxHEIGHT (e.g. 1080x2340), not '" + *v + "'";
                return std::nullopt;
            }
            if (a == "--safe-area" && !engine::Screen::parseSafeArea(*v)) {
                error = "--safe-area needs x,y,w,h in pixels from the bottom-left, not '" + *v + "'";
                return std::nullopt;
            }
            (a == "--record"   ? cl.record
             : a == "--input"  ? cl.input
             : a == "--screen" ? cl.screen
                               : cl.safeArea) = *v;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--gm") {
            cl.gm = true;
        } else if (a == "--progress") {
            const std::string* v = value("--progress");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--progress needs a file name";
                return std::nullopt;
            }
            cl.progress = *v;
        } else if (a == "--report") {
            const std::string* v = value("--report");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--report needs a file name";
                return std::nullopt;
            }
            cl.report = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            cl.screenshot = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (!cl.screenshot.empty() && cl.headless) {
        error = "--screenshot needs the renderer, which --headless leaves out";
        return std::nullopt;
    }
    // The default -1 passes: without --frames, main limits the run to one frame and takes that.
    if (!cl.screenshot.empty() && cl.frames == 0) {
        error = "--screenshot needs at least one frame";
        return std::nullopt;
    }
    // A screenshot is of a frame chosen in advance; the main screen's frame is known only once shown.
    if (!cl.screenshot.empty() && cl.untilMainScreen) {
        error = "--screenshot and --until-main-screen do not go together";
        return std::nullopt;
    }
    // A safe area outside the screen would place interface elements off it.
    if (!cl.safeArea.empty()) {
        // Both texts already parsed successfully in the loop, so the optionals can be dereferenced
        // without a test.
        glm::ivec2 screen = cl.screen.empty() ? glm::ivec2(cl.windowWidth, cl.windowHeight)
                                              : *engine::Screen::parseSize(cl.screen);
        engine::Rect area = *engine::Screen::parseSafeArea(cl.safeArea);
        // Touching the edge is allowed: in the default 450x800 window "0,0,450,800" fits, while
        // "0,10,450,800" reaches up to 810 and is refused.
        if (area.x + area.width > static_cast<float>(screen.x) ||
            area.y + area.height > static_cast<float>(screen.y)) {
            error = "--safe-area " + cl.safeArea + " does not fit in the " + std::to_string(screen.x) + "x" +
                    std::to_string(screen.y) + " screen" +
                    (cl.screen.empty() ? " (the window; see --screen)" : "");
            return std::nullopt;
        }
    }
    return cl;
}
