// Only plain secure web addresses and the game's own files reach the
// browser; quitting is a request the app loop reads.
#include "platform/os/os.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/log.hpp"
#include "support/platform/fake_browser.hpp"

namespace engine {
namespace {

// Checks which addresses reach the browser, how file paths become addresses, and how a quit
// request is raised and cleared. Os is driven through static calls, so the fixture swaps in an
// opener that records each address and reports success, and a log sink that keeps error lines. A
// test calls Os, then compares the two lists with what should have been opened or refused. The
// browser test runs without this fixture, because it needs the system's own opener.
class OsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Os::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Log::setSink([this](LogLevel level, std::string_view line) {
            // Lines of other levels are dropped, so the tests can count exactly one error per
            // refusal.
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

// Held as std::string because one entry contains a NUL: its explicit length 26 is 24 characters of
// address, the NUL and the x. As a plain C string it would end at the slash and be an acceptable
// address. The last entry exceeds the length limit by its 24-character prefix.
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
    // Four addresses give four openings although each is passed to two calls: isOpenableUrl only
    // judges.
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
    // One error per refused address, so openUrl logs each refusal once and isOpenableUrl logs
    // none.
    ASSERT_EQ(errors.size(), std::size(kRefused));
    for (const std::string& line : errors) {
        for (char ch : line) {
            // The cast makes bytes from 0x80 up compare as 128 to 255, whether or not char is
            // signed.
            EXPECT_GE(static_cast<unsigned char>(ch), 0x20u) << line;
        }
    }
}

TEST_F(OsTest, OpenerFailureIsReported) {
    // Replaces the fixture's opener. The address itself is acceptable, so the false result can
    // only come from the opener.
    Os::setUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Os::openUrl("https://velmora.example/"));
}

struct FileUrlCase {
    std::string path;
    std::string url;
};

// Whatever the folder is called, the address carries no space, quote,
// control or non-ASCII character to the opener.
TEST(OsFileUrlTest, EveryCharacterButThePlainOnesIsPercentEncoded) {
    // A percent sign already in the path is encoded too: %41 becomes %2541, so it is not decoded
    // to the letter A. Non-ASCII text is encoded byte by byte, two bytes giving %C3%BC.
    const FileUrlCase cases[] = {
        {"/usr/share/velmora/assets/privacy.html", "file:///usr/share/velmora/assets/privacy.html"},
        {"/home/a b/Velmora Run~1/p.html", "file:///home/a%20b/Velmora%20Run~1/p.html"},
        {"/x/'\"$(rm -rf)`;&|<>/p", "file:///x/%27%22%24%28rm%20-rf%29%60%3B%26%7C%3C%3E/p"},
        {"/x/%41\n\t#?", "file:///x/%2541%0A%09%23%3F"},
        {"/spiel/\xc3\xbc.html", "file:///spiel/%C3%BC.html"},
    };
    for (const FileUrlCase& c : cases) {
        EXPECT_EQ(Os::fileUrl(c.path), c.url);
    }
}

TEST_F(OsTest, AGameFileOpensAsAFileAddressAnythingElseIsRefused) {
    // The spaces in the folder name make the later check for a bare space meaningful.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "velmora os test folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path page = folder / "privacy.html";
    // The temporary stream closes at the end of this statement, so the page is written out before
    // it is opened.
    std::ofstream(page) << "<p>hello</p>";

    EXPECT_TRUE(Os::openLocalFile(page.string()));
    ASSERT_EQ(opened.size(), 1u);
    // The expected address uses the canonical path, which matters where the temporary directory is
    // reached through a symbolic link.
    EXPECT_EQ(opened[0], Os::fileUrl(std::filesystem::canonical(page).string()));
    EXPECT_EQ(opened[0].rfind("file:///", 0), 0u);
    EXPECT_EQ(opened[0].find(' '), std::string::npos);

    opened.clear();
    EXPECT_FALSE(Os::openLocalFile((folder / "missing.html").string()));
    EXPECT_FALSE(Os::openLocalFile(folder.string()));  // a folder is no page
    EXPECT_FALSE(Os::openLocalFile(""));
    EXPECT_TRUE(opened.empty());
    // One error for each of the three refusals; the successful opening logged none.
    EXPECT_EQ(errors.size(), 3u);
    std::filesystem::remove_all(folder);
}

// The system's opener starts a browser only in a run with a window; a
// headless run or a test that asked for a page logs it and opens nothing.
TEST(OsBrowserTest, OnlyARunWithAWindowStartsABrowser) {
    test::FakeBrowser browser;
    Os::setUrlOpener(nullptr);
    // Stops the test here if a browser is already allowed, since the next call expects a refusal.
    ASSERT_FALSE(Os::browserAllowed());
    EXPECT_FALSE(Os::openUrl("https://velmora.example/privacy"));
    EXPECT_EQ(browser.opened(), 0);

    Os::allowBrowser(true);
    EXPECT_TRUE(Os::openUrl("https://velmora.example/privacy"));
    EXPECT_EQ(browser.opened(std::chrono::seconds(10)), 1) << "the stand-in browser was not run";
    // Withdraws the permission, so later tests cannot start a browser.
    Os::reset();
    EXPECT_FALSE(Os::browserAllowed());
}

TEST_F(OsTest, QuitIsARequestTheAppLoopReads) {
    EXPECT_FALSE(Os::quitRequested());
    Os::quit();
    EXPECT_TRUE(Os::quitRequested());
    // The request stays set until cleared here.
    Os::clearQuitRequest();
    EXPECT_FALSE(Os::quitRequested());
}

}  // namespace
}  // namespace engine
