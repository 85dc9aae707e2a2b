/*
 * Compares the number of failed writes with the number last seen and, when they differ, shows the
 * latest reason in a box for a few seconds. The static methods share one state object, so there is
 * a single notice and a new one replaces the old.
 */
#include "app/save_notice.hpp"

#include <optional>

#include "platform/engine/time.hpp"
#include "platform/render/color.hpp"
#include "platform/storage/write_failures.hpp"

namespace velmora {

namespace {

// Centred across a 1280 by 720 frame: 240 free on either side and 28 below.
constexpr engine::Rect kBox{240.0f, 628.0f, 800.0f, 64.0f};
constexpr float kRadius = 18.0f;
constexpr float kTextSize = 26.0f;
constexpr engine::Color kBoxColour = engine::Color::hex(0x2a1030, 0.92f);
constexpr engine::Color kEdge = engine::Color::hex(0xff8fb8);

struct NoticeState {
    int failuresSeen = 0;
    std::string text;
    std::optional<double> shownAt;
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
    if (failures == s.failuresSeen) {
        return;
    }
    // Stored before showing, so a failure raises the notice once. Several failures between two
    // calls give one notice, with the last reason.
    s.failuresSeen = failures;
    if (std::optional<engine::WriteFailures::Failure> latest = engine::WriteFailures::last()) {
        show(textFor(latest->reason));
    }
}

void SaveNotice::show(std::string text) {
    NoticeState& s = state();
    s.text = std::move(text);
    s.shownAt = engine::Time::realtimeSinceStartup();
}

bool SaveNotice::visible() {
    const NoticeState& s = state();
    // An empty shownAt means nothing has been shown since the start or the last reset().
    return s.shownAt && engine::Time::realtimeSinceStartup() - *s.shownAt < kShownSeconds;
}

const std::string& SaveNotice::text() {
    return state().text;
}

void SaveNotice::draw(engine::Painter& p) {
    if (!visible()) {
        return;
    }
    p.fillRoundedRect(kBox, kRadius, kBoxColour);
    p.strokeRoundedRect(kBox, kRadius, 3.0f, kEdge);
    p.text(text(), {kBox.x + kBox.w * 0.5f, kBox.y + kBox.h * 0.5f}, kTextSize,
           engine::Color::white(), engine::TextAlign::Center, true);
}

void SaveNotice::reset() {
    // The seen count returns to 0, so a WriteFailures count still above 0 looks new to the next
    // update().
    state() = NoticeState{};
}

}  // namespace velmora
