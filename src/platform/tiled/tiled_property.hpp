// A custom property of a map, layer, tileset, tile or object, with its value
// kept in the type the file gives it.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/tiled/tiled_color.hpp"

namespace engine {

enum class TiledPropertyType { String, Int, Float, Bool, Color, File, Object, Class };

// The name Tiled writes for the type: "string", "int", "float" ...
std::string_view tiledPropertyTypeName(TiledPropertyType type);

struct TiledProperty;

// The members of a class property. The map file does not carry the members'
// types (the project file does), so each member's type is the one its JSON
// value has: text is a string, true/false a bool, a whole number an int, any
// other number a float and a nested object a class.
struct TiledClassValue {
    std::vector<TiledProperty> members;
};

struct TiledProperty {
    // String and File hold std::string; Int and Object (the id of the object
    // it points at, 0 for none) hold int; Float double; Bool bool; Class
    // TiledClassValue; Color a TiledColor, or monostate when the colour is unset.
    using Value =
        std::variant<std::monostate, std::string, int, double, bool, TiledColor, TiledClassValue>;

    std::string name;
    TiledPropertyType type = TiledPropertyType::String;
    // The custom type's name ("propertytype"): a class, or an enum of strings or ints.
    std::string propertyType;
    Value value = std::string();

    template <class T>
    const T* get() const {
        return std::get_if<T>(&value);
    }
};

// The property called `name`, or nullptr.
const TiledProperty* findTiledProperty(const std::vector<TiledProperty>& properties,
                                       std::string_view name);

}  // namespace engine
