/*
 * Registers the names of layers 8 to 14 with the engine; the default layer 0 and the interface
 * layer 5 are not named here.
 */
#include "scenes/game_layers.hpp"

#include "platform/engine/layers.hpp"

namespace velmora {

void defineGameLayers() {
    engine::Layers::define(layer::kGround, "Ground");
    engine::Layers::define(layer::kPoint, "Point");
    engine::Layers::define(layer::kPlayer, "Player");
    engine::Layers::define(layer::kEnemy, "Enemy");
    engine::Layers::define(layer::kHazard, "Hazard");
    engine::Layers::define(layer::kZone, "Zone");
    engine::Layers::define(layer::kEffect, "Effect");
}

}  // namespace velmora
