// An art name's registry entry, kept by whoever draws it every frame: looked
// up again only when the name or the registry has changed since, so a frame
// does not search the registry once per sprite.
//
// The name it was found for is kept in room of its own, so that a sprite
// first drawn in the middle of a level (one the camera has just reached)
// allocates nothing, however long its art's name. A name longer than that
// room is looked up every time instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/art_registry.hpp"

namespace engine {

class ArtLookup {
  public:
    // Null when no painter has the name.
    const ArtEntry* find(const std::string& name) const;

  private:
    static constexpr std::size_t kNameRoom = 48;

    std::string_view keptName() const { return {name_.data(), nameLength_}; }

    mutable const ArtEntry* entry_ = nullptr;
    mutable std::uint64_t generation_ = 0;
    mutable std::array<char, kNameRoom> name_{};
    mutable std::size_t nameLength_ = 0;
};

}  // namespace engine
