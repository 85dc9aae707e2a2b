// The 32 named layers of the scene. A layer mask is a bit set of layers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    // Names a layer; an empty name frees it.
    static void define(int layer, std::string name);
    // The layer's number, or -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    static const std::string& layerToName(int layer);
    // Bit of a named layer (0 when there is none).
    static LayerMask mask(std::string_view name);
    static LayerMask bit(int layer) { return LayerMask{1} << (static_cast<unsigned>(layer) % 32u); }
    // Back to the built-in names only.
    static void resetToDefaults();
};

}  // namespace engine
