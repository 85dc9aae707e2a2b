// The band along a level button in the colour of the level's world, so the
// grid shows at a glance which world each level lies in; the panel's legend
// names the worlds in the same colours.
#pragma once

#include "core/world.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/color.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace velmora {

class WorldBand : public engine::Component {
  public:
    // Set by the template: the band to colour.
    engine::Ref<engine::UiSprite> Band;

    // The colour a world's band and legend take.
    static engine::Color colourOf(World world);

    // Colours the band for the level the button on the same object shows.
    void start() override;
};

}  // namespace velmora
