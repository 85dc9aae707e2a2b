/*
 * Finds an art's registry entry, repeating the last answer, null included, while name and
 * generation still match.
 */
#include "platform/render/art_lookup.hpp"

#include <algorithm>

namespace engine {

const ArtEntry* ArtLookup::find(const std::string& name) const {
    if (name.size() > kNameRoom) {
        return ArtRegistry::entry(name);
    }
    const std::uint64_t now = ArtRegistry::generation();
    if (generation_ != now || std::string_view(name) != keptName()) {
        entry_ = ArtRegistry::entry(name);
        generation_ = now;
        // The length check above keeps this copy within the array.
        std::copy(name.begin(), name.end(), name_.begin());
        nameLength_ = name.size();
    }
    return entry_;
}

}  // namespace engine
