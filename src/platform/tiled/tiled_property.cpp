/*
 * Supplies the word for a property's type and the search by name that property readers build on.
 */
#include "platform/tiled/tiled_property.hpp"

namespace engine {

std::string_view tiledPropertyTypeName(TiledPropertyType type) {
    switch (type) {
        case TiledPropertyType::String:
            return "string";
        case TiledPropertyType::Int:
            return "int";
        case TiledPropertyType::Float:
            return "float";
        case TiledPropertyType::Bool:
            return "bool";
        case TiledPropertyType::Color:
            return "color";
        case TiledPropertyType::File:
            return "file";
        case TiledPropertyType::Object:
            return "object";
        case TiledPropertyType::Class:
            return "class";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "unknown";
}

const TiledProperty* findTiledProperty(const std::vector<TiledProperty>& properties,
                                       std::string_view name) {
    // The match is exact, case included, and the first of two equal names wins. The result points
    // into the vector, so changing the vector can invalidate it.
    for (const TiledProperty& property : properties) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

}  // namespace engine
