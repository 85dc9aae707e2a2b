// An art name's registry entry, kept by whoever draws it every frame: looked
// up again only when the name or the registry has changed since, so a frame
// does not search the registry once per sprite.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/art_registry.hpp"

namespace engine {

class ArtLookup {
  public:
    // Null when no painter has the name.
    const ArtEntry* find(const std::string& name) const;

  private:
    mutable const ArtEntry* entry_ = nullptr;
    mutable std::uint64_t generation_ = 0;
    mutable std::string name_;
};

}  // namespace engine
