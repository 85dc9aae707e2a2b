// The privacy policy: a publisher's https address, or the game's own page,
// and nothing else reaches the browser.
#include "menus/privacy_policy.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/os.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

class PrivacyPolicyTest : public test::CoreFixture {
  protected:
    void SetUp() override {
        test::CoreFixture::SetUp();
        // This opener keeps each URL in the order it arrives and reports success, so the tests
        // compare exactly what would have gone to the browser.
        engine::Os::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(PrivacyPolicyTest, AnHttpsAddressOrAFileOfTheGameIsOpened) {
    const std::string page = sandbox->pathOf("/privacy.html");
    sandbox->writeFile("/privacy.html", "<p>policy</p>");
    EXPECT_TRUE(PrivacyPolicy::open("https://publisher.example/index.php/privacy"));
    EXPECT_TRUE(PrivacyPolicy::open(page));
    // The web address must pass through unchanged, while the local page arrives as a file URL of
    // its canonical path, with symbolic links resolved. std::filesystem::canonical throws for a
    // missing file, so the page has to be written first.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://publisher.example/index.php/privacy",
                          engine::Os::fileUrl(std::filesystem::canonical(page).string())}));
}

TEST_F(PrivacyPolicyTest, AnythingElseIsRefusedAndLogged) {
    for (const char* page : {"", "http://publisher.example/privacy", "file:///etc/passwd",
                             "javascript:alert(1)//", "/no/such/page.html"}) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(PrivacyPolicy::open(page));
    }
    EXPECT_TRUE(opened.empty());
    // One logged error for each of the five pages in the loop; the number has to follow the list
    // when a page is added.
    EXPECT_EQ(sandbox->errors().size(), 5u);
}

}  // namespace
}  // namespace velmora
