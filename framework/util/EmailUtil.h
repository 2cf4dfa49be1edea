#pragma once
// Opens a new mail in the system's mail app through a "mailto:" address. Every part of the address
// is percent-encoded, so no text in the recipient, subject or body can add recipients, headers or
// other parts to the mail. The opener is a replaceable function: tests look at the address
// instead of starting a mail app.

#include <functional>
#include <string>
#include <string_view>

namespace BaseFramework {

class EmailUtil {
  public:
    // Asks the system to open the address; true when it was handed over.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static UrlOpener openUrl;  // SDL_OpenURL by default

    // Line feeds in the body become "</br>" before encoding.
    static void Send(std::string_view toEmail, std::string_view subject, std::string_view body);
    static std::string BuildAddress(std::string_view toEmail, std::string_view subject,
                                    std::string_view body);
    // %XX for every byte except unreserved characters and, when asked, "@".
    static std::string PercentEncode(std::string_view text, bool keepAt);
};

}  // namespace BaseFramework
