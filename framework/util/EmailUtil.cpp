/*
 * Builds a "mailto:" address from recipient, subject and body and hands it to a replaceable
 * opener. Send relies on BuildAddress for the text, which encodes each part separately so that
 * only its own "?", "&" and "=" act as separators.
 */
#include "framework/util/EmailUtil.h"

#include <SDL.h>

#include "framework/core/Log.h"

namespace BaseFramework {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0;
    // The search resumes after each match in the source, so inserted text is never scanned again.
    // `from` must not be empty, or the loop would not advance.
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

EmailUtil::UrlOpener EmailUtil::openUrl = [](const std::string& url) {
    // SDL reports success as 0.
    return SDL_OpenURL(url.c_str()) == 0;
};

std::string EmailUtil::PercentEncode(std::string_view text, bool keepAt) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so that bytes above 0x7F index kHex within 0 to 15: 0xC3 becomes "%C3".
        auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c) || (keepAt && c == '@')) {
            out += ch;
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    return out;
}

std::string EmailUtil::BuildAddress(std::string_view toEmail, std::string_view subject,
                                    std::string_view body) {
    // The body's line feeds are replaced first, since after encoding they would be "%0A" and no
    // longer match.
    return "mailto:" + PercentEncode(toEmail, true) + "?subject=" + PercentEncode(subject, false) +
           "&body=" + PercentEncode(replaceAll(body, "\n", "</br>"), false);
}

void EmailUtil::Send(std::string_view toEmail, std::string_view subject, std::string_view body) {
    std::string url = BuildAddress(toEmail, subject, body);
    // An empty opener counts as a failure, and the caller learns of neither case except through
    // the log.
    if (!openUrl || !openUrl(url)) Log::W("EmailUtil", "the system could not open the mail address");
}

}  // namespace BaseFramework
