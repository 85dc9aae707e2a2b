/*
 * Turns a rising count of failed writes into a timed box. update() compares the count with the one
 * last seen and passes the latest reason to show(), which restarts the clock; draw() paints only
 * while visible() holds. They share one static NoticeState, whose text width is measured in
 * draw(), where a painter is at hand.
 */
#include "app/save_notice.hpp"

#include <algorithm>
#include <optional>

#include "platform/engine/time.hpp"
#include "platform/render/color.hpp"
#include "platform/storage/write_failures.hpp"

namespace velmora {

namespace {

// The box stands centred at the foot of the canvas, 800 wide at least and
// wider when its line needs it, never closer than kMargin to the sides.
constexpr float kCanvasWidth = 1280.0f;
constexpr float kLeastWidth = 800.0f;
constexpr float kMargin = 16.0f;
constexpr float kPadding = 32.0f;
constexpr float kBoxTop = 628.0f;
constexpr float kBoxHeight = 64.0f;
constexpr float kRadius = 18.0f;
constexpr float kTextSize = 26.0f;
constexpr engine::Color kBoxColour = engine::Color::hex(0x2a1030, 0.92f);
constexpr engine::Color kEdge = engine::Color::hex(0xff8fb8);

struct NoticeState {
    int failuresSeen = 0;
    std::string text;
    std::optional<double> shownAt;
    std::optional<float> textWidth;  // measured once for the text shown
};

NoticeState& state() {
    static NoticeState s;
    return s;
}

}  // namespace

std::string SaveNotice::textFor(const std::string& reason) {
    return "Progress could not be saved: " + reason;
}

void SaveNotice::update() {
    NoticeState& s = state();
    const int failures = engine::WriteFailures::count();
    // Several failures between two calls give one notice, with the latest reason; a further
    // failure later restarts the five seconds.
    if (failures == s.failuresSeen) {
        return;
    }
    s.failuresSeen = failures;
    if (std::optional<engine::WriteFailures::Failure> latest = engine::WriteFailures::last()) {
        show(textFor(latest->reason));
    }
}

void SaveNotice::show(std::string text) {
    NoticeState& s = state();
    s.text = std::move(text);
    // The cached width belongs to the previous text and would size the new box wrongly.
    s.textWidth.reset();
    s.shownAt = engine::Time::realtimeSinceStartup();
}

bool SaveNotice::visible() {
    const NoticeState& s = state();
    return s.shownAt && engine::Time::realtimeSinceStartup() - *s.shownAt < kShownSeconds;
}

const std::string& SaveNotice::text() {
    return state().text;
}

void SaveNotice::draw(engine::Painter& p) {
    if (!visible()) {
        return;
    }
    NoticeState& s = state();
    if (!s.textWidth) {
        s.textWidth = p.measureText(s.text, kTextSize, true).x;
    }
    const float widest = kCanvasWidth - 2.0f * kMargin;
    // The widest box is 1248. Text 500 wide needs 564 and gets 800; text 900 wide gets 964.
    const float width = std::clamp(*s.textWidth + 2.0f * kPadding, kLeastWidth, widest);
    // A line too long even for the widest box is set smaller to fit it.
    const float room = widest - 2.0f * kPadding;
    // Room is 1184, so text measured at 1480 is drawn at size 20.8 instead of 26.
    const float size = *s.textWidth > room ? kTextSize * room / *s.textWidth : kTextSize;
    const engine::Rect box{(kCanvasWidth - width) * 0.5f, kBoxTop, width, kBoxHeight};
    p.fillRoundedRect(box, kRadius, kBoxColour);
    p.strokeRoundedRect(box, kRadius, 3.0f, kEdge);
    p.text(s.text, {box.x + box.w * 0.5f, box.y + box.h * 0.5f}, size, engine::Color::white(),
           engine::TextAlign::Center, true);
}

void SaveNotice::reset() {
    // The seen count returns to 0 as well, so failures WriteFailures still counts can bring the
    // notice up again at the next update().
    state() = NoticeState{};
}

}  // namespace velmora
