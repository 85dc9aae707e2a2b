/*
 * The first Play starts a count that update() turns into words by elapsed game time; any later
 * status change ends it. A negative startedAt means no count is running.
 */
#include "hud/start_count.hpp"

#include <cmath>
#include <string>

#include "core/game_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"

namespace velmora {

void StartCount::awake() {
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
    show(false);
}

void StartCount::onDestroy() {
    statusSubscription.reset();
}

void StartCount::Instance_StatusChanged(GameStatus status) {
    if (status == GameStatus::Play && !done) {
        done = true;
        startedAt = engine::Time::time();
        show(true);
        // Sets the first word at once, so the label does not appear with old text.
        update();
        return;
    }
    startedAt = -1.0;
    show(false);
}

void StartCount::update() {
    if (!counting()) {
        return;
    }
    // At 0.6 seconds, 0.6 / 0.25 floors to 2, the word "1"; at 1.0 it gives 4, past the last word.
    const double word = std::floor((engine::Time::time() - startedAt) / kWordSeconds);
    if (word >= static_cast<double>(kWords.size())) {
        startedAt = -1.0;
        show(false);
        return;
    }
    if (engine::Label* label = Label.get()) {
        label->setText(std::string(kWords[static_cast<std::size_t>(std::max(word, 0.0))]));
    }
}

void StartCount::show(bool shown) {
    if (engine::Label* label = Label.get()) {
        label->gameObject().setActive(shown);
    }
}

}  // namespace velmora
