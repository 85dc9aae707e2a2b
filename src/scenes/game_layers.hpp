// The game's named layers. The ground probes of the character look at
// "Ground"; the magnet finds what lies on "Point".
#pragma once

namespace velmora {

namespace layer {
inline constexpr int kDefault = 0;
inline constexpr int kUi = 5;
inline constexpr int kGround = 8;
inline constexpr int kPoint = 9;
inline constexpr int kPlayer = 10;
inline constexpr int kEnemy = 11;
inline constexpr int kHazard = 12;
inline constexpr int kZone = 13;
inline constexpr int kEffect = 14;
}  // namespace layer

// Gives the layers above their names. Safe to call more than once.
void defineGameLayers();

}  // namespace velmora
