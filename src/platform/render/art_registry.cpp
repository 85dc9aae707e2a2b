/*
 * Keeps one process-wide table of art names and their painters, and raises a generation number at
 * every change so that holders of entry pointers know to look again.
 */
#include "platform/render/art_registry.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

struct Registry {
    std::map<std::string, ArtEntry, std::less<>> entries;
    // Starts above ArtLookup's initial 0, so a fresh lookup never seems current.
    std::uint64_t generation = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void ArtRegistry::define(std::string name, ArtPainter painter, ArtCaching caching, float reach) {
    Registry& r = registry();
    // A reach past a few heights is a mistake that would keep huge pictures.
    const float kept = std::isfinite(reach) ? std::clamp(reach, 0.0f, 4.0f) : 0.0f;
    // Redefining a name overwrites its entry in place, so pointers already handed out see the new
    // painter.
    r.entries[std::move(name)] = ArtEntry{std::move(painter), caching, kept, {}};
    ++r.generation;
}

void ArtRegistry::definePosed(std::string name, ArtPainter painter, ArtPoseOf pose) {
    Registry& r = registry();
    const ArtCaching caching = pose ? ArtCaching::Posed : ArtCaching::Animated;
    r.entries[std::move(name)] = ArtEntry{std::move(painter), caching, 0.0f, std::move(pose)};
    ++r.generation;
}

const ArtEntry* ArtRegistry::entry(std::string_view name) {
    auto& all = registry().entries;
    auto it = all.find(name);
    // A name defined with an empty painter counts as absent.
    if (it == all.end() || !it->second.paint) {
        return nullptr;
    }
    return &it->second;
}

const ArtPainter* ArtRegistry::find(std::string_view name) {
    const ArtEntry* e = entry(name);
    return e != nullptr ? &e->paint : nullptr;
}

void ArtRegistry::clear() {
    Registry& r = registry();
    // Destroys the entries: pointers from entry() and find() dangle from here on.
    r.entries.clear();
    ++r.generation;
}

std::uint64_t ArtRegistry::generation() {
    return registry().generation;
}

}  // namespace engine
