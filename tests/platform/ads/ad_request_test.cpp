/*
 * Builds requests through the chained builder and reads their extras back, both as a whole and by
 * key, where a key that was never added reads as an empty string.
 */
#include "platform/ads/ad_request.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AdRequest, PlainRequestCarriesNoExtras) {
    EXPECT_TRUE(AdRequest::Builder().Build().extras().empty());
    EXPECT_TRUE(AdRequest().extras().empty());
    EXPECT_EQ(AdRequest().extra("npa"), "");
}

TEST(AdRequest, NonPersonalisedRequestCarriesNpaOne) {
    const AdRequest request = AdRequest::Builder().AddExtra("npa", "1").Build();
    EXPECT_EQ(request.extras(), (AdRequest::Extras{{"npa", "1"}}));
    EXPECT_EQ(request.extra("npa"), "1");
}

TEST(AdRequest, LaterValueForAKeyReplacesTheEarlierOne) {
    const AdRequest request =
        AdRequest::Builder().AddExtra("npa", "0").AddExtra("npa", "1").AddExtra("k", "v").Build();
    // Two calls for npa leave a single entry holding the second value.
    EXPECT_EQ(request.extras(), (AdRequest::Extras{{"k", "v"}, {"npa", "1"}}));
}

}  // namespace
}  // namespace engine
