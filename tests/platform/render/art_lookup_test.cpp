// A kept look-up of an art name finds what the registry holds now: after the
// name changes, after the painter is defined again, after the registry is
// cleared; and the registry says how a painter's picture may be kept.
#include "platform/render/art_lookup.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ArtLookupTest : public ::testing::Test {
  protected:
    void TearDown() override { ArtRegistry::clear(); }
};

TEST_F(ArtLookupTest, FollowsTheNameAndTheRegistry) {
    ArtRegistry::define(
        "a", [](Painter&, const ArtContext&) {}, ArtCaching::Static);
    ArtRegistry::define("b", [](Painter&, const ArtContext&) {});
    ArtLookup lookup;
    std::string name = "a";
    const ArtEntry* a = lookup.find(name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->caching, ArtCaching::Static);
    EXPECT_EQ(lookup.find(name), a);

    name = "b";
    ASSERT_NE(lookup.find(name), nullptr);
    EXPECT_EQ(lookup.find(name)->caching, ArtCaching::Animated);

    ArtRegistry::define(
        "b", [](Painter&, const ArtContext&) {}, ArtCaching::Scrolling);
    EXPECT_EQ(lookup.find(name)->caching, ArtCaching::Scrolling) << "defined again";

    ArtRegistry::clear();
    EXPECT_EQ(lookup.find(name), nullptr);
    name = "nothing";
    EXPECT_EQ(lookup.find(name), nullptr);
}

// Names as long as a world's layers' ("background1.castle") and far longer.
TEST_F(ArtLookupTest, LongNamesAreFollowedToo) {
    const std::string longName = "background1.castle";
    const std::string longer(80, 'x');
    ArtRegistry::define(longName, [](Painter&, const ArtContext&) {});
    ArtRegistry::define(
        longer, [](Painter&, const ArtContext&) {}, ArtCaching::Static);
    ArtLookup lookup;
    ASSERT_NE(lookup.find(longName), nullptr);
    EXPECT_EQ(lookup.find(longName), ArtRegistry::entry(longName));
    ASSERT_NE(lookup.find(longer), nullptr);
    EXPECT_EQ(lookup.find(longer)->caching, ArtCaching::Static);
    EXPECT_EQ(lookup.find(longName), ArtRegistry::entry(longName)) << "back from the longer one";
    // A name that starts as the kept one does is another name.
    EXPECT_EQ(lookup.find("background1"), nullptr);
    EXPECT_EQ(lookup.find("background1.castle2"), nullptr);
}

}  // namespace
}  // namespace engine
