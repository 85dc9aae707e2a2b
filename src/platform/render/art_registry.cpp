#include "platform/render/art_registry.hpp"

#include <map>

namespace engine {

namespace {

std::map<std::string, ArtPainter, std::less<>>& painters() {
    static std::map<std::string, ArtPainter, std::less<>> registry;
    return registry;
}

}  // namespace

void ArtRegistry::define(std::string name, ArtPainter painter) {
    painters()[std::move(name)] = std::move(painter);
}

const ArtPainter* ArtRegistry::find(std::string_view name) {
    auto& all = painters();
    auto it = all.find(name);
    if (it == all.end() || !it->second) {
        return nullptr;
    }
    return &it->second;
}

void ArtRegistry::clear() {
    painters().clear();
}

}  // namespace engine
