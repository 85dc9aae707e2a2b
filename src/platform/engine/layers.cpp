/*
 * Keeps one process-wide table of 32 layer names, filled with the defaults on first use, that
 * translates names to slot numbers and masks and back.
 */
#include "platform/engine/layers.hpp"

namespace engine {

namespace {
using Names = std::array<std::string, Layers::kCount>;

Names defaults() {
    Names n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

Names& names() {
    static Names n = defaults();
    return n;
}
}  // namespace

void Layers::define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        return;
    }
    names()[static_cast<std::size_t>(layer)] = std::move(name);
}

int Layers::nameToLayer(std::string_view name) {
    // Unnamed slots hold an empty string, so an empty name would otherwise match the first of
    // them, slot 3 by default.
    if (name.empty()) {
        return -1;
    }
    const Names& n = names();
    for (int i = 0; i < kCount; ++i) {
        if (n[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) {
        return none;
    }
    return names()[static_cast<std::size_t>(layer)];
}

LayerMask Layers::mask(std::string_view name) {
    int layer = nameToLayer(name);
    // With the defaults, "UI" is slot 5, so its mask is 1 << 5 = 32; an unknown name gives the
    // empty mask.
    return layer < 0 ? 0 : bit(layer);
}

void Layers::resetToDefaults() {
    names() = defaults();
}

}  // namespace engine
