/*
 * Colours a level button's band once, at start, by mapping the button's level to a world and the
 * world to a fixed colour.
 */
#include "menus/world_band.hpp"

#include "menus/button_level.hpp"
#include "platform/engine/game_object.hpp"

namespace velmora {

engine::Color WorldBand::colourOf(World world) {
    switch (world) {
        case World::Meadow:
            return engine::Color::hex(0x8fe07a);  // mint frosting
        case World::Shore:
            return engine::Color::hex(0x5fd0d6);  // the bay
        case World::Cliffs:
            return engine::Color::hex(0xf0a23c);  // caramel
        case World::Caves:
            return engine::Color::hex(0xb48cff);  // rock candy
        case World::Castle:
            return engine::Color::hex(0xff8fc4);  // icing
    }
    return engine::Color::white();
}

void WorldBand::start() {
    // The level is read this one time, so the button must have its number before start() runs;
    // nothing here recolours the band later.
    const ButtonLevel* button = getComponent<ButtonLevel>();
    engine::UiSprite* band = Band.get();
    if (button == nullptr || band == nullptr) {
        return;
    }
    band->color = colourOf(worldOfLevel(button->level()));
}

}  // namespace velmora
