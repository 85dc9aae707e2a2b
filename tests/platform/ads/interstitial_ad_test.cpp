// The desktop interstitial: loads after a delay in real time, shows once,
// and keeps a log of what the game asked for.
#include "platform/ads/interstitial_ad.hpp"

#include <gtest/gtest.h>

#include "platform/ads/ad_overlay.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/ads/mobile_ads.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "support/platform/ui_scene_test.hpp"

namespace engine::testing {
namespace {

constexpr const char* kUnit = "ca-app-pub-0000000000000000/0000000001";

// realSeconds rounds to the nearest whole frame, so 0.4 s runs 24 frames and 0.2 s runs 12.
class InterstitialAdTest : public UiSceneTest {
  protected:
    // Headless frames are 1/60 s of real time.
    void realSeconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(InterstitialAdTest, LoadsAfterTheDelayInRealTimeEvenWhileGameTimeStandsStill) {
    // With the scale at zero game time does not advance, so a load that counted game time would
    // never finish here.
    Time::setTimeScale(0.0f);
    InterstitialAd ad(kUnit);
    EXPECT_FALSE(ad.IsLoaded());
    ad.LoadAd(AdRequest::Builder().Build());
    // Stops six frames short of the delay, then runs twelve more, which leaves a margin of 0.1 s
    // on both sides of the moment it is due.
    realSeconds(HouseAds::kDefaultLoadDelaySeconds - 0.1);
    EXPECT_FALSE(ad.IsLoaded());
    realSeconds(0.2);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_LT(Time::time(), 0.001);
}

TEST_F(InterstitialAdTest, DelayCanBeChosen) {
    // Half a second is 30 frames: the ad is still loading after 24 and is ready after 36.
    HouseAds::setLoadDelay(0.5);
    InterstitialAd ad(kUnit);
    ad.LoadAd(AdRequest());
    realSeconds(0.4);
    EXPECT_FALSE(ad.IsLoaded());
    realSeconds(0.2);
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(InterstitialAdTest, TestHookMakesLoadsInstantOrNeverFinish) {
    HouseAds::setLoading(HouseAdLoading::Instant);
    InterstitialAd quick(kUnit);
    quick.LoadAd(AdRequest());
    EXPECT_TRUE(quick.IsLoaded());

    HouseAds::setLoading(HouseAdLoading::Never);
    InterstitialAd stuck(kUnit);
    stuck.LoadAd(AdRequest());
    // Runs 1800 frames without the load finishing, and the Show that follows must then bring
    // nothing up.
    realSeconds(30);
    EXPECT_FALSE(stuck.IsLoaded());
    stuck.Show();
    EXPECT_FALSE(AdOverlay::visible());
}

TEST_F(InterstitialAdTest, LogKeepsTheLastRequestAndTheCounts) {
    InterstitialAd ad(kUnit);
    ad.LoadAd(AdRequest());
    // Asking again while the first load is still pending counts as a second request, and its
    // extras replace those of the first in the log.
    ad.LoadAd(AdRequest::Builder().AddExtra("npa", "1").Build());
    const HouseAdLog& log = HouseAds::log();
    EXPECT_EQ(log.requests, 2);
    EXPECT_EQ(log.lastAdUnitId, kUnit);
    EXPECT_EQ(log.lastRequest.extra("npa"), "1");
    EXPECT_EQ(log.shown, 0);
}

TEST_F(InterstitialAdTest, ShowBeforeLoadedDoesNothingAndNothingFollowsLater) {
    InterstitialAd ad(kUnit);
    ad.LoadAd(AdRequest());
    // An early Show is dropped and not queued: no ad may come up by itself during the following
    // five seconds.
    ad.Show();
    realSeconds(5);
    EXPECT_FALSE(AdOverlay::visible());
    EXPECT_EQ(HouseAds::log().shown, 0);
}

TEST_F(InterstitialAdTest, ShowCoversTheScreenOnceAndBlocksTheInterface) {
    HouseAds::setLoading(HouseAdLoading::Instant);
    InterstitialAd ad(kUnit);
    ad.LoadAd(AdRequest());
    ad.Show();
    EXPECT_TRUE(AdOverlay::visible());
    EXPECT_TRUE(UiEventSystem::blocked());
    EXPECT_FALSE(ad.IsLoaded()) << "an interstitial is shown once";
    // The first ad is taken down so that anything visible after the second Show could only have
    // come from that call.
    AdOverlay::hide();
    ad.Show();
    EXPECT_FALSE(AdOverlay::visible());
    EXPECT_EQ(HouseAds::log().shown, 1);
}

TEST_F(InterstitialAdTest, DestroyedAdNeitherLoadsNorShowsAndIsReleasedOnce) {
    HouseAds::setLoading(HouseAdLoading::Instant);
    {
        InterstitialAd ad(kUnit);
        ad.LoadAd(AdRequest());
        ad.Destroy();
        EXPECT_FALSE(ad.IsLoaded());
        // After Destroy the ad ignores both calls. This request is not even counted, which is why
        // the log ends at one although loading is instant.
        ad.LoadAd(AdRequest());
        ad.Show();
        EXPECT_FALSE(ad.IsLoaded());
        ad.Destroy();
    }
    { InterstitialAd released(kUnit); }
    EXPECT_EQ(HouseAds::log().requests, 1);
    // The first ad counts once despite two Destroy calls and its destructor; the second counts
    // through its destructor alone.
    EXPECT_EQ(HouseAds::log().destroyed, 2);
    EXPECT_FALSE(AdOverlay::visible());
}

TEST_F(InterstitialAdTest, InitializeReportsCompletionOnEveryCall) {
    int reports = 0;
    MobileAds::Initialize([&](const InitializationStatus& status) {
        EXPECT_TRUE(status.ready);
        ++reports;
    });
    MobileAds::Initialize([&](const InitializationStatus&) { ++reports; });
    // An empty callback is allowed. The call still counts as an initialization, which gives three
    // of those but two reports. No frame runs before the checks, so the reports have to arrive
    // within the calls themselves.
    MobileAds::Initialize({});
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(HouseAds::log().initializations, 3);
    EXPECT_TRUE(MobileAds::initialized());
}

}  // namespace
}  // namespace engine::testing
