// [framework][util] the mail address, checked through a stand-in opener.

#include "framework/util/EmailUtil.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using BaseFramework::EmailUtil;

namespace {

// Swaps the opener for one that records addresses, and restores it afterwards.
class RecordingOpener {
  public:
    // The old opener is saved in the initialiser list, before the body replaces it. The lambda
    // holds this, so the object must stay in place while it is installed; accepts is the answer
    // the code under test gets for each open.
    explicit RecordingOpener(bool accepts = true) : saved_(EmailUtil::openUrl) {
        EmailUtil::openUrl = [this, accepts](const std::string& url) {
            urls.push_back(url);
            return accepts;
        };
    }
    ~RecordingOpener() { EmailUtil::openUrl = saved_; }
    std::vector<std::string> urls;

  private:
    EmailUtil::UrlOpener saved_;
};

}  // namespace

TEST(EmailUtilTest, TwoLineBodyIsSentWithBreakBetween) {
    RecordingOpener opener;
    EmailUtil::Send("dev@example.com", "Bug", "line one\nline two");
    ASSERT_EQ(opener.urls.size(), 1u);
    // The newline is sent as a br tag in percent form, and spaces become %20 and not a plus sign.
    EXPECT_EQ(opener.urls[0], "mailto:dev@example.com?subject=Bug&body=line%20one%3C%2Fbr%3Eline%20two");
}

TEST(EmailUtilTest, NoPartCanAddRecipientsOrFields) {
    struct Case {
        const char* name;
        const char* to;
        const char* subject;
        const char* body;
        const char* expected;
    };
    // Characters that separate parts of a mailto address are percent-coded wherever they come from
    // a caller: comma, question mark and equals sign in the recipient, ampersand in the subject.
    // The at sign stays plain in the recipient, which needs it, but becomes %40 in the subject. A
    // literal percent sign turns into %25.
    const Case cases[] = {
        {"extra recipient and field in the address", "a@x.org,evil@y.org?cc=spy@z.org", "s", "b",
         "mailto:a@x.org%2Cevil@y.org%3Fcc%3Dspy@z.org?subject=s&body=b"},
        {"field in the subject", "a@x.org", "hi&bcc=spy@z.org", "b",
         "mailto:a@x.org?subject=hi%26bcc%3Dspy%40z.org&body=b"},
        {"fragment and percent in the body", "a@x.org", "s", "100% #1",
         "mailto:a@x.org?subject=s&body=100%25%20%231"},
        {"non-ASCII text goes byte by byte", "a@x.org", "é", "", "mailto:a@x.org?subject=%C3%A9&body="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EmailUtil::BuildAddress(c.to, c.subject, c.body), c.expected);
    }
}

TEST(EmailUtilTest, RefusedOpenIsSurvived) {
    RecordingOpener opener(false);
    // The opener answers false here. Send must neither throw nor try again, hence exactly one
    // recorded address.
    EmailUtil::Send("a@x.org", "s", "b");
    EXPECT_EQ(opener.urls.size(), 1u);
}
