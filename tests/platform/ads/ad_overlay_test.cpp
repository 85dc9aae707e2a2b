// The house ad on screen: closed by its button, "Submit" or "Cancel", the
// interface below unreachable until then, drawn over everything.
#include "platform/ads/ad_overlay.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ads/ad_overlay_host.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/platform/ui_scene_test.hpp"

namespace engine::testing {
namespace {

class AdOverlayTest : public UiSceneTest {
  protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        GameObject& canvas = makeCanvas(scene());
        canvas.addComponent<AdOverlayHost>();
        // A button right under the ad's close button.
        const Vec2 close = AdOverlay::closeButtonRect().center();
        // The ad's rectangle counts from the top left corner of a 1280 by 720 canvas with y
        // downwards, while the button is placed from the centre with y upwards. A close button
        // centred at (1000, 100) would put this one at (360, 260).
        under_ = &makeButton(canvas, "Under", {close.x - 640.0f, 360.0f - close.y}, {200, 200},
                             Color::white(), "", [this] { ++clicksUnder_; });
        under_->settleSeconds = 0.0f;  // it has been up for long, as under an ad it would be
    }
    void showAd() {
        AdOverlay::show();
        frames();  // the input of this frame belongs to the screen below
    }

    Button* under_ = nullptr;
    int clicksUnder_ = 0;
};

class ClosingKey : public AdOverlayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosingKey, ClosesTheAd) {
    showAd();
    // Left alone for ten frames the ad stays up, so it is the key that closes it.
    frames(10);
    EXPECT_TRUE(AdOverlay::visible());
    input.tap(GetParam());
    frames();
    EXPECT_FALSE(AdOverlay::visible());
}

INSTANTIATE_TEST_SUITE_P(Keys, ClosingKey, ::testing::Values("Submit", "Cancel"));

TEST_F(AdOverlayTest, KeyOfTheFrameTheAdCameUpInDoesNotCloseIt) {
    input.tap("Submit");
    frames();
    AdOverlay::show();
    // Called directly, with no frame in between, so the tap is still part of the current input
    // when the ad first looks at it.
    AdOverlay::update();
    EXPECT_TRUE(AdOverlay::visible());
}

TEST_F(AdOverlayTest, CloseButtonClosesItAndTheClickDoesNotFallThrough) {
    showAd();
    const Vec2 close = AdOverlay::closeButtonRect().center();
    // A click is two frames, pointer down and then up at the same place.
    pointerFrame({100, 100}, true);
    pointerFrame({100, 100}, false);
    EXPECT_TRUE(AdOverlay::visible()) << "a click beside the button leaves the ad up";

    pointerFrame(close, true);
    pointerFrame(close, false);
    EXPECT_FALSE(AdOverlay::visible());
    EXPECT_EQ(clicksUnder_, 0);
    // The pointer still rests over the button below, yet the closing frame must not light it up.
    EXPECT_FALSE(under_->hovered());

    // The interface works again from the next frame on.
    pointerFrame(close, true);
    pointerFrame(close, false);
    // The same click at the same place now counts, which shows that the button really lies there
    // and that the zero above was the ad's doing.
    EXPECT_EQ(clicksUnder_, 1);
}

TEST_F(AdOverlayTest, InterfaceBelowGetsNothingWhileTheAdIsUp) {
    showAd();
    // Sixty units off the centre is still inside the button, which reaches a hundred each way, but
    // away from the middle of the ad's close button.
    const Vec2 onButton =
        under_->gameObject().getComponent<UiRect>()->canvasCenter() + Vec2{60, 60};
    pointerFrame(onButton, true);
    pointerFrame(onButton, false);
    EXPECT_EQ(clicksUnder_, 0);
    EXPECT_FALSE(under_->hovered());
}

TEST_F(AdOverlayTest, DrawsTheGamesCardOnlyWhileShown) {
    AdOverlay::setCard(
        {.title = "The Shop", .message = "Buy things", .pictureArt = "", .closeHint = {}});
    RecordingPainter painter;
    // Setting a card does not show it: drawing before show() must leave the painter empty.
    AdOverlay::draw(painter);
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_TRUE(painter.texts.empty());

    AdOverlay::show();
    AdOverlay::draw(painter);
    EXPECT_NE(painter.findText("The Shop"), nullptr);
    EXPECT_NE(painter.findText("Buy things"), nullptr);
    EXPECT_NE(painter.findText("Ad"), nullptr) << "players are told it is an advert";
    EXPECT_NE(painter.findText("Enter or Esc to close"), nullptr) << "without a hint, the keys'";
    // The dim covers the whole canvas.
    float right = 0.0f;
    float bottom = 0.0f;
    for (const PainterVertex& v : painter.vertices) {
        right = std::max(right, v.position.x);
        bottom = std::max(bottom, v.position.y);
    }
    // The furthest corner drawn has to reach the canvas size, 1280 by 720.
    EXPECT_GE(right, 1280.0f);
    EXPECT_GE(bottom, 720.0f);
}

// The game says how to close it on the device in use, asked for each frame.
TEST_F(AdOverlayTest, TheCloseLineIsTheGamesForTheDeviceInUse) {
    const char* hint = "Tap \u00d7 to close";
    AdOverlay::setCard(
        {.title = "The Shop", .message = "Buy things", .pictureArt = "", .closeHint = [&hint] {
             return hint;
         }});
    AdOverlay::show();
    RecordingPainter touch;
    AdOverlay::draw(touch);
    EXPECT_NE(touch.findText("Tap \u00d7 to close"), nullptr);
    EXPECT_EQ(touch.findText("Enter or Esc to close"), nullptr);
    // The card's function holds a reference to this variable, so the new text appears without
    // another setCard(). A line stored at the first draw would fail here.
    hint = "OK or Back to close";
    // A second painter, so that only the text of the second draw is searched.
    RecordingPainter remote;
    AdOverlay::draw(remote);
    EXPECT_NE(remote.findText("OK or Back to close"), nullptr);
}

TEST_F(AdOverlayTest, ThePictureIsTheCardsArtOnceTheGameHasRegisteredIt) {
    AdOverlay::setCard(
        {.title = "The Shop", .message = "Buy things", .pictureArt = "iconPrize", .closeHint = {}});
    AdOverlay::show();
    RecordingPainter before;
    // No art is registered under the card's name yet; this draw is the measure for the one below.
    AdOverlay::draw(before);

    int drawn = 0;
    Vec2 size;
    // The art only counts its calls and notes its size. It adds no vertices, so the two draws can
    // be compared by their vertex counts.
    ArtRegistry::define("iconPrize", [&](Painter&, const ArtContext& ctx) {
        ++drawn;
        size = ctx.size;
    });
    RecordingPainter painter;
    AdOverlay::draw(painter);
    EXPECT_EQ(drawn, 1);
    EXPECT_GT(size.x, 0.0f);
    EXPECT_EQ(painter.vertices.size(), before.vertices.size())
        << "without its art the card leaves the picture out and draws the rest alike";
}

}  // namespace
}  // namespace engine::testing
