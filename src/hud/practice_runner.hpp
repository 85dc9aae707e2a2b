// The practice run's side of a level's interface. In a practice run it says
// so (a tag on the screen), and a death goes back to the last checkpoint a
// moment later: the level is made again and played unseen to that frame
// (SceneRewind), with no fail panel, ad, tips or count, and the run goes on
// from there with a word that it is back at the flag. Back leaves practice
// for the level grid; the finish shows a panel of its own, as nothing is
// earned. In a normal run it waits for the pause panel's "Practice from
// here", which makes the run a practice run from where it stands.
#pragma once

#include <cstdint>

#include "core/game_status.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/label.hpp"

namespace velmora {

class GameGuiManager;

class PracticeRunner : public engine::Component {
  public:
    // Seconds of the death seen before going back.
    static constexpr float kBackDelay = 0.25f;
    static constexpr float kDonePanelDelay = 2.0f;
    // Real seconds the word after a return stays.
    static constexpr double kNoticeSeconds = 1.5;

    // Set by the scene; any may be unset.
    engine::Ref<GameGuiManager> Gui;
    engine::Ref<engine::GameObject> Tag;
    engine::Ref<engine::Label> Notice;
    engine::Ref<engine::GameObject> DonePanel;
    // The count as the run starts, hidden when the run comes back to where it began.
    engine::Ref<engine::GameObject> StartCountPanel;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // --- bound to buttons ---
    // The pause panel: a practice run from here on, with a checkpoint here.
    void PracticeFromHere();
    // The finish's panel: the level again, in practice.
    void PracticeAgain();
    // Out of practice, to the level grid.
    void BackToLevels();

  private:
    void Instance_StatusChanged(GameStatus status);
    void goBack();
    void afterReturn();
    void showDonePanel();

    std::int64_t deathFrame = 0;
    int seenReturns = 0;
    double noticeUntil = -1.0;
    // Back, or a choice of the finish's panel, is taking the player out.
    bool leaving = false;
    engine::Subscription statusSubscription;
};

}  // namespace velmora
