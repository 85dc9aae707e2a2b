// "3", "2", "1", "Go!" over the first second of a run, when the tips close
// and the run starts. The run itself starts at once, as ever (the count does
// not hold it back): the count tells the player, whose thumb is still on the
// page's button, that it is moving, while the level's first stretch is flat
// and clear. A pause, a death or a win during the count ends it. A run
// resumed after a pause goes on at once without it: the hero may be right
// before a gap, and a "Go!" there would promise a safe start it is not.
#pragma once

#include <array>
#include <string_view>

#include "core/game_status.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/label.hpp"

namespace velmora {

class StartCount : public engine::Component {
  public:
    static constexpr std::array<std::string_view, 4> kWords = {"3", "2", "1", "Go!"};
    // Seconds of game time each word shows; with the run going the scale is 1.
    static constexpr double kWordSeconds = 0.25;

    // Set by the scene: the label that shows the count, hidden while none runs.
    engine::Ref<engine::Label> Label;

    void awake() override;
    void update() override;
    void onDestroy() override;

    bool counting() const { return startedAt >= 0.0; }

  private:
    void Instance_StatusChanged(GameStatus status);
    void show(bool shown);

    double startedAt = -1.0;
    // Once a run of this level has started, later plays are resumes.
    bool done = false;
    engine::Subscription statusSubscription;
};

}  // namespace velmora
