/*
 * Turns marked-up text into styled runs in one pass from left to right. parse collects plain
 * characters, hands what stands between '<' and the next '>' to parseTag, and keeps a stack of
 * open tags that gives each run its style. strip reuses parse, so the two can't disagree about
 * what counts as a tag.
 */
#include "engine/core/RichText.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

using Color = glm::vec4;

enum class Tag { Bold, Italic, Color, Size };

struct Open {
    Tag tag;
    std::optional<Color> color;
    std::optional<float> size;
};

struct Parsed {
    bool closing = false;
    Tag tag = Tag::Bold;
    std::optional<Color> color;
    std::optional<float> size;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the text between the angle brackets; nullopt means it is no tag and stays visible. Names
// are matched exactly, so a capital B or a space before the name is refused.
std::optional<Parsed> parseTag(std::string_view body) {
    Parsed p;
    if (!body.empty() && body.front() == '/') {
        p.closing = true;
        body.remove_prefix(1);
    }
    std::string_view name = body, value;
    size_t eq = body.find('=');
    if (eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        // One matching pair of quotes is dropped, so size="24" gives 24; the length check keeps a
        // lone quote from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    bool hasValue = eq != std::string_view::npos;
    if (name == "b" && !hasValue) {
        p.tag = Tag::Bold;
        return p;
    }
    if (name == "i" && !hasValue) {
        p.tag = Tag::Italic;
        return p;
    }
    if (name == "color") {
        p.tag = Tag::Color;
        if (p.closing) return hasValue ? std::nullopt : std::optional<Parsed>(p);
        p.color = RichText::parseColor(value);
        if (!p.color) return std::nullopt;
        return p;
    }
    if (name == "size") {
        p.tag = Tag::Size;
        if (p.closing) return hasValue ? std::nullopt : std::optional<Parsed>(p);
        float v = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // The number must fill the whole value: 12px stops at the p and is refused, as are zero,
        // negative and infinite sizes.
        if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v) || v <= 0)
            return std::nullopt;
        p.size = v;
        return p;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> RichText::parseColor(std::string_view text) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},       {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}, {"clear", {0, 0, 0, 0}},
    };
    for (const Named& n : kNames)
        if (text == n.name) return n.color;
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1 and is overwritten only by the eight-digit form: #ff8000 gives 1, 128/255,
    // 0 and alpha 1.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hexDigit(text[i * 2]), lo = hexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(parts[0], parts[1], parts[2], parts[3]);
}

std::vector<RichTextRun> RichText::parse(std::string_view text) {
    std::vector<RichTextRun> runs;
    std::vector<Open> open;
    std::string current;
    // Walks the stack from outermost to innermost, so an inner color or size overrides the outer
    // one. It has to run before open changes, since the collected text belongs to the old style.
    auto flush = [&] {
        if (current.empty()) return;
        RichTextRun run;
        run.text = std::move(current);
        current.clear();
        for (const Open& o : open) {
            if (o.tag == Tag::Bold) run.bold = true;
            if (o.tag == Tag::Italic) run.italic = true;
            if (o.tag == Tag::Color) run.color = o.color;
            if (o.tag == Tag::Size) run.size = o.size;
        }
        runs.push_back(std::move(run));
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        std::optional<Parsed> tag;
        if (close != std::string_view::npos) tag = parseTag(text.substr(i + 1, close - i - 1));
        if (tag && tag->closing) {
            // Only an end tag that matches the innermost open tag of its kind closes anything.
            auto it = open.rbegin();
            while (it != open.rend() && it->tag != tag->tag) ++it;
            if (it == open.rend())
                tag.reset();
            else {
                flush();
                // base() of the following reverse iterator is the forward iterator to the same
                // element. Tags opened later stay open: with b and then i open, closing b leaves i
                // in force.
                open.erase(std::next(it).base());
            }
        } else if (tag) {
            flush();
            open.push_back({tag->tag, tag->color, tag->size});
        }
        // Only the '<' itself is kept as text and the scan resumes at the next character, so a
        // real tag further on is still found.
        if (!tag) {
            current += text[i];
            ++i;
            continue;
        }
        i = close + 1;
    }
    flush();
    return runs;
}

std::string RichText::strip(std::string_view text) {
    std::string out;
    for (const RichTextRun& r : parse(text)) out += r.text;
    return out;
}

}  // namespace engine
