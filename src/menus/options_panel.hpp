// The options panel of the main menu: sound effects and music, each on or off
// with a volume, fullscreen, and the ghost of the best run in a level. Every change is heard at
// once and kept in the player's options file, apart from the game's own save files. Fullscreen is
// what the window shows, however it was switched (F11 too).
#pragma once

#include "core/options.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/label.hpp"

namespace velmora {

class OptionsPanel : public engine::Component {
  public:
    static constexpr float kVolumeStep = 0.1f;

    engine::Ref<engine::Label> EffectsLabel;
    engine::Ref<engine::Label> MusicLabel;
    engine::Ref<engine::Label> FullscreenLabel;
    engine::Ref<engine::Label> GhostLabel;

    void awake() override;
    void onEnable() override;
    // Fullscreen can change by a key as well: the label follows the window.
    void update() override;

    void ToggleEffects();
    void EffectsLouder();
    void EffectsQuieter();
    void ToggleMusic();
    void MusicLouder();
    void MusicQuieter();
    void ToggleFullscreen();
    void ToggleGhost();

    const Options& options() const { return options_; }

    // Sets the mixer's volumes from the options (at start-up and after a change).
    static void apply(const Options& options);

  private:
    void changed();
    void refreshLabels();
    void followTheWindow();

    Options options_;
};

}  // namespace velmora
