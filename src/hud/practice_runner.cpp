/*
 * Status changes and a per-frame poll drive this together. A death or a win in practice schedules
 * a delayed step; after a death that step asks SceneRewind to go back, and a later update()
 * notices the raised return count and shows the notice. The leaving flag is shared by the button
 * handlers and the delayed steps, so that a run on its way out is not pulled back.
 */
#include "hud/practice_runner.hpp"

#include <chrono>
#include <string>

#include "core/game_manager.hpp"
#include "core/practice_run.hpp"
#include "core/run_mode.hpp"
#include "hud/game_gui_manager.hpp"
#include "platform/engine/fast_forward.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_rewind.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/log.hpp"

namespace velmora {

namespace {

bool practising() {
    return RunMode::current() == RunKind::Practice;
}

// Skips unset objects and calls setActive() only on a change, so update() can use it every frame.
void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    engine::GameObject* o = object.get();
    if (o != nullptr && o->activeSelf() != shown) {
        o->setActive(shown);
    }
}

}  // namespace

// With 3 returns counted, a scene made while going back starts with seenReturns at 2, so update()
// runs afterReturn() once; on a plain load it starts at 3 and nothing is told.
void PracticeRunner::awake() {
    statusSubscription = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
    // Made again to go back, the run has one return more to tell of.
    seenReturns = PracticeRun::returns() - (engine::SceneRewind::goingBack() ? 1 : 0);
    setShown(DonePanel, false);
}

void PracticeRunner::onDestroy() {
    statusSubscription.reset();
}

void PracticeRunner::update() {
    setShown(Tag, practising());
    // A return is left untold, and Cancel unread, until the replayed frames are over.
    if (engine::FastForward::running()) {
        return;
    }
    if (seenReturns != PracticeRun::returns()) {
        seenReturns = PracticeRun::returns();
        afterReturn();
    }
    // A negative noticeUntil means no notice is due to be hidden. Shown at 20.0 real seconds, the
    // notice goes at the first update from 21.5 on.
    if (Notice && noticeUntil >= 0.0 && engine::Time::realtimeSinceStartup() >= noticeUntil) {
        noticeUntil = -1.0;
        Notice->gameObject().setActive(false);
    }
    const bool back = engine::Input::getButtonDown("Cancel");
    if (back && practising() && GameManager::Instance().CurrentStatus() == GameStatus::Play) {
        BackToLevels();
    }
}

void PracticeRunner::afterReturn() {
    // The run is back where the count was showing: it has been seen.
    setShown(StartCountPanel, false);
    if (engine::Label* notice = Notice.get()) {
        notice->gameObject().setActive(true);
        noticeUntil = engine::Time::realtimeSinceStartup() + kNoticeSeconds;
    }
}

void PracticeRunner::Instance_StatusChanged(GameStatus status) {
    // On its way out, the run does not come back for a fall.
    if (!practising() || engine::FastForward::running() || leaving) {
        return;
    }
    if (status == GameStatus::Dead) {
        // Taken now because goBack() runs kBackDelay later, and the checkpoint is chosen by the
        // frame of the death.
        deathFrame = engine::SceneRewind::frame();
        invoke("GoBack", kBackDelay, [this] { goBack(); });
    } else if (status == GameStatus::Win) {
        invoke("DonePanel", kDonePanelDelay, [this] { showDonePanel(); });
    }
}

void PracticeRunner::goBack() {
    if (leaving) {
        return;
    }
    // With no checkpoint to go back to, frame 0 replays from the level's opening.
    const PracticeRun::Checkpoint* checkpoint = PracticeRun::backAfterDeath(deathFrame);
    const std::int64_t frame = checkpoint != nullptr ? checkpoint->frame : 0;
    // Played again from the level's opening, the run is normal until its
    // "Practice from here"; from the checkpoint on it is practice again.
    const auto asked = std::chrono::steady_clock::now();
    // The callback captures values and not this, because the level is made again on the way back.
    engine::SceneRewind::goBackAfterFrame(frame, [frame, asked] {
        RunMode::switchToPractice();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked)
                .count();
        engine::Log::info("practice: back at the flag, frame " + std::to_string(frame) +
                          " of the run, in " + std::to_string(static_cast<int>(ms)) + " ms");
    });
}

void PracticeRunner::showDonePanel() {
    // The status is looked at again, as two seconds have passed since the win.
    if (GameManager::Instance().CurrentStatus() == GameStatus::Win) {
        setShown(DonePanel, true);
    }
}

// Mode and checkpoint are set before ButtonPlay(), so a status change it brings already finds
// practice on. Without a "Player" object the mode still changes, but no checkpoint is added.
void PracticeRunner::PracticeFromHere() {
    RunMode::switchToPractice();
    if (const engine::GameObject* player = scene().findWithTag("Player")) {
        PracticeRun::add({engine::SceneRewind::frame(), player->transform().position().xy()});
    }
    if (GameGuiManager* gui = Gui.get()) {
        gui->ButtonPlay();
    }
}

void PracticeRunner::PracticeAgain() {
    // Set before ButtonRestart(), so a goBack() still pending does nothing.
    leaving = true;
    setShown(DonePanel, false);
    if (GameGuiManager* gui = Gui.get()) {
        gui->ButtonRestart();
    }
}

void PracticeRunner::BackToLevels() {
    if (leaving) {
        return;
    }
    leaving = true;
    setShown(DonePanel, false);
    if (GameGuiManager* gui = Gui.get()) {
        gui->ButtonMenu();
    }
}

}  // namespace velmora
