#include "platform/render/art_lookup.hpp"

namespace engine {

const ArtEntry* ArtLookup::find(const std::string& name) const {
    const std::uint64_t now = ArtRegistry::generation();
    if (generation_ != now || name != name_) {
        entry_ = ArtRegistry::entry(name);
        generation_ = now;
        name_ = name;
    }
    return entry_;
}

}  // namespace engine
