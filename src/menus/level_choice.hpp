// How the level grid opens a level: to play it (as ever), to practise it,
// or to watch its stored proof run. The Practice and Watch buttons of the
// grid's bottom row switch the grid to practising or to watching, and back;
// a level chosen then opens for that, and Back leaves the choice first. The
// Practice key practises the highlighted level at once. Any unlocked level
// may be practised; a level may be watched once the player has won it or
// tried it three times.
#pragma once

#include "core/best_runs.hpp"
#include "core/level_tries.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/color.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"

namespace velmora {

class LevelsButtons;

class LevelChoice : public engine::Component {
  public:
    enum class Mode { Play, Practice, Watch };
    // The virtual button that practises the highlighted level.
    static constexpr const char* kPracticeButton = "Practice";

    // Set by the scene; any may be unset.
    engine::Ref<LevelsButtons> Grid;
    engine::Ref<engine::Label> Title;
    engine::Ref<engine::Label> Notice;
    engine::Ref<engine::Button> PracticeButton;
    engine::Ref<engine::Button> WatchButton;
    // The face of the mode's button while the grid is in it.
    engine::Color ChosenFace = engine::Color::hex(0xff7eb6);

    void awake() override;
    void onEnable() override;
    void update() override;

    // --- bound to the bottom row's buttons ---
    void TogglePractice();
    void ToggleWatch();
    // Back: out of practising or watching; false when the grid plays.
    bool Back();

    // A level button was chosen: asks for its kind of run. False when the
    // grid's choice refuses the level (the notice says why).
    bool choose(int level);
    bool mayWatch(int level) const;
    Mode mode() const { return mode_; }

    static std::string titleFor(Mode mode);

  private:
    static constexpr int kLevelCells = 20;

    void setMode(Mode mode);
    void backToLastLevel();
    void practiseHighlighted();

    Mode mode_ = Mode::Play;
    // The level cell highlighted last, where a mode's button sends the highlight back.
    int lastLevelCell_ = 0;
    LevelTries tries_;
    BestRuns best_;
    int maxLevel_ = 0;
    engine::Color practiceFace_ = engine::Color::white();
    engine::Color watchFace_ = engine::Color::white();
};

}  // namespace velmora
