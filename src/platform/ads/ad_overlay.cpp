/*
 * Keeps one house ad for the whole program in a single static State. show() and hide() flip it and
 * block or release the interface's input; update() works out hover and clicks from the pointer and
 * the keys, and draw() paints from the same state without changing it. The frame numbers in the
 * state let update() act once per frame and skip the frame in which show() was called.
 */
#include "platform/ads/ad_overlay.hpp"

#include <cstdint>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/storage/log.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/ui/ui_tree.hpp"

namespace engine {

namespace {

constexpr Rect kScreen{0.0f, 0.0f, 1280.0f, 720.0f};
constexpr Rect kCard{260.0f, 130.0f, 760.0f, 460.0f};
constexpr float kCardRadius = 28.0f;
constexpr float kCloseRadius = 26.0f;
// Works out at (980, 170), 40 pixels in from the card's top right corner on both axes.
constexpr Vec2 kCloseCenter{kCard.x + kCard.w - 40.0f, kCard.y + 40.0f};
constexpr Vec2 kPictureCenter{640.0f, 340.0f};
constexpr Vec2 kPictureSize{170.0f, 170.0f};

constexpr Color kDim = Color::hex(0x10061a, 0.82f);
constexpr Color kCardTop = Color::hex(0xff8fb8);
constexpr Color kCardBottom = Color::hex(0xb388ff);
constexpr Color kCardEdge = Color::hex(0xffffff, 0.9f);
constexpr Color kBadge = Color::hex(0xffd54f);
constexpr Color kInk = Color::hex(0x3e2346);

struct State {
    bool visible = false;
    bool closePressed = false;
    bool closeHovered = false;
    std::int64_t shownInFrame = -1;
    std::int64_t updatedInFrame = -1;
    AdOverlay::Card card;
};

State& state() {
    static State s;
    return s;
}

// Art painters are handed the object they draw; the ad's picture belongs to
// no scene, so it gets an object of its own that lives as long as the program.
const GameObject& pictureObject() {
    static Scene* holder = new Scene("HouseAd", -1);
    static GameObject& picture = holder->createObject("HouseAdPicture");
    return picture;
}

void drawPicture(Painter& p, const std::string& artName) {
    const ArtPainter* art = artName.empty() ? nullptr : ArtRegistry::find(artName);
    if (art == nullptr || !*art) {
        return;
    }
    // Moves the origin to the picture's centre and turns the y axis over for the art painter.
    // Without the matching pop, the message drawn afterwards would be moved and mirrored too.
    p.push(Affine::translate(kPictureCenter) * Affine::scale({1.0f, -1.0f}));
    (*art)(p, ArtContext{pictureObject(), kPictureSize, Color::white(),
                         Time::realtimeSinceStartup(), Time::time()});
    p.pop();
}

void drawCloseButton(Painter& p, bool hovered) {
    p.fillCircle(kCloseCenter, kCloseRadius, hovered ? Color::white() : kCardEdge);
    constexpr float arm = 9.0f;
    p.line({kCloseCenter.x - arm, kCloseCenter.y - arm},
           {kCloseCenter.x + arm, kCloseCenter.y + arm}, 5.0f, kInk);
    p.line({kCloseCenter.x - arm, kCloseCenter.y + arm},
           {kCloseCenter.x + arm, kCloseCenter.y - arm}, 5.0f, kInk);
}

void drawCard(Painter& p, const AdOverlay::Card& card) {
    p.fillRoundedRect({kCard.x + 8.0f, kCard.y + 12.0f, kCard.w, kCard.h}, kCardRadius,
                      Color::black().withAlpha(0.35f));
    p.fillRoundedRect(kCard, kCardRadius, kCardBottom);
    // The square-cornered gradient leaves out one corner radius at top and bottom, running from y
    // 158 to 562, so that it does not stick out of the rounded corners. The strip drawn next
    // rounds off the top in the gradient's first colour.
    p.gradientRect({kCard.x, kCard.y + kCardRadius, kCard.w, kCard.h - 2.0f * kCardRadius},
                   kCardTop, kCardBottom);
    p.fillRoundedRect({kCard.x, kCard.y, kCard.w, kCardRadius * 2.0f}, kCardRadius, kCardTop);
    p.strokeRoundedRect(kCard, kCardRadius, 4.0f, kCardEdge);

    // Players are told it is an advert.
    p.fillRoundedRect({kCard.x + 24.0f, kCard.y + 22.0f, 56.0f, 30.0f}, 8.0f, kBadge);
    p.text("Ad", {kCard.x + 52.0f, kCard.y + 37.0f}, 20.0f, kInk, TextAlign::Center, true);

    p.text(card.title, {640.0f, kCard.y + 90.0f}, 50.0f, Color::white(), TextAlign::Center, true);
    drawPicture(p, card.pictureArt);
    p.text(card.message, {640.0f, kCard.y + 340.0f}, 30.0f, Color::white(), TextAlign::Center,
           true);
    p.text(card.closeHint ? card.closeHint() : "Enter or Esc to close", {640.0f, kCard.y + 400.0f},
           20.0f, Color::white().withAlpha(0.8f));
}

}  // namespace

void AdOverlay::setCard(Card card) {
    state().card = std::move(card);
}

const AdOverlay::Card& AdOverlay::card() {
    return state().card;
}

void AdOverlay::show() {
    State& s = state();
    // A second call while the ad is up must not renew shownInFrame, or a call in every frame could
    // keep update() from ever reading input.
    if (s.visible) {
        return;
    }
    s.visible = true;
    s.closePressed = false;
    s.closeHovered = false;
    s.shownInFrame = Time::frameCount();
    UiEventSystem::setBlocked(true);
    Log::info("house ad shown");
}

void AdOverlay::hide() {
    State& s = state();
    if (!s.visible) {
        return;
    }
    // The card's content stays, so the next show() can use it again.
    s.visible = false;
    s.closePressed = false;
    UiEventSystem::setBlocked(false);
    Log::info("house ad closed");
}

bool AdOverlay::visible() {
    return state().visible;
}

void AdOverlay::update() {
    State& s = state();
    const std::int64_t frame = Time::frameCount();
    // Skipping the opening frame keeps an Enter press that brought up the ad from closing it at
    // once.
    if (!s.visible || s.updatedInFrame == frame || s.shownInFrame == frame) {
        return;
    }
    s.updatedInFrame = frame;
    const PointerState& pointer = Input::pointer();
    // On a touch screen the close button answers over a fingertip's room.
    s.closeHovered =
        pointer.present && UiTree::hitRect(closeButtonRect()).contains(pointer.position);
    if (Input::getButtonDown("Submit") || Input::getButtonDown("Cancel")) {
        hide();
        return;
    }
    // A click needs both ends on the button: a press that starts elsewhere and slides on does not
    // close the ad, nor does one released off the button. Any release clears the press. Down is
    // handled before up, so a tap within one frame counts.
    if (pointer.down && s.closeHovered) {
        s.closePressed = true;
    }
    if (pointer.up) {
        const bool clicked = s.closePressed && s.closeHovered;
        s.closePressed = false;
        if (clicked) {
            hide();
        }
    }
}

void AdOverlay::draw(Painter& painter) {
    const State& s = state();
    if (!s.visible) {
        return;
    }
    painter.fillRect(kScreen, kDim);
    drawCard(painter, s.card);
    drawCloseButton(painter, s.closeHovered);
}

Rect AdOverlay::closeButtonRect() {
    // A 52 by 52 square from (954, 144) around the drawn circle, so its corners answer as well.
    return Rect::centered(kCloseCenter, {kCloseRadius * 2.0f, kCloseRadius * 2.0f});
}

void AdOverlay::reset() {
    state() = State{};
    UiEventSystem::resetBlocked();
}

}  // namespace engine
