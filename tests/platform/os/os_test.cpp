// Only plain secure web addresses reach the browser; quitting is a request
// the app loop reads.
#include "platform/os/os.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/log.hpp"

namespace engine {
namespace {

class OsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Os::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Log::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    }

    std::vector<std::string> opened;
    std::vector<std::string> errors;
};

const char* const kAccepted[] = {
    "https://velmora.example/index.php/privacy",
    "https://example.org",
    "https://example.org:8443/a/b?c=d&e=f#g",
    "https://example.org/%20encoded",
};

const std::string kRefused[] = {
    "",
    "http://velmora.example/index.php/privacy",
    "HTTPS://velmora.example/",
    " https://velmora.example/",
    "file:///etc/passwd",
    "javascript:alert(1)",
    "https:velmora.example",
    "https://",
    "https:///path",
    "https://velmora.example/a b",
    "https://velmora.example/\n--flag",
    "https://velmora.example/\t",
    std::string("https://velmora.example/\0x", 26),
    "https://velmora.example/\x1b[2J",
    "https://velmora.example/\x7f",
    "https://velmora.example/\xc3\xa9",
    "https://velmora.example/" + std::string(Os::kMaxUrlLength, 'a'),
};

TEST_F(OsTest, PlainHttpsAddressesAreOpened) {
    for (const char* url : kAccepted) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(Os::isOpenableUrl(url));
        EXPECT_TRUE(Os::openUrl(url));
    }
    EXPECT_EQ(opened.size(), std::size(kAccepted));
    EXPECT_TRUE(errors.empty());
}

TEST_F(OsTest, AnythingElseIsRefusedAndLoggedWithoutItsControlCharacters) {
    for (const std::string& url : kRefused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(Os::isOpenableUrl(url));
        EXPECT_FALSE(Os::openUrl(url));
    }
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(errors.size(), std::size(kRefused));
    for (const std::string& line : errors) {
        for (char ch : line) {
            EXPECT_GE(static_cast<unsigned char>(ch), 0x20u) << line;
        }
    }
}

TEST_F(OsTest, OpenerFailureIsReported) {
    Os::setUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Os::openUrl("https://velmora.example/"));
}

TEST_F(OsTest, QuitIsARequestTheAppLoopReads) {
    EXPECT_FALSE(Os::quitRequested());
    Os::quit();
    EXPECT_TRUE(Os::quitRequested());
    Os::clearQuitRequest();
    EXPECT_FALSE(Os::quitRequested());
}

}  // namespace
}  // namespace engine
