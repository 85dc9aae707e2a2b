/*
 * Reads settings out of one owner's property list and turns a missing or wrongly typed one into a
 * TiledError naming the file, the owner and the property. The get methods use the caller's
 * fallback when the name is absent, while the require methods throw. Both check the type of a
 * property that is present, so a fallback never hides a value of the wrong type.
 */
#include "platform/tiled/tiled_property_reader.hpp"

#include "platform/tiled/tiled_error.hpp"
#include "platform/tiled/tiled_layer.hpp"
#include "platform/tiled/tiled_map.hpp"
#include "platform/tiled/tiled_object.hpp"

namespace engine {

namespace {

std::string propertyLabel(std::string_view name) {
    return "property \"" + std::string(name) + "\"";
}

}  // namespace

// The two names are the reader's own, but the list is kept by address: the map, layer or object it
// came from must outlive the reader and must not be moved meanwhile.
TiledPropertyReader::TiledPropertyReader(std::string file, std::string ownerName,
                                         const std::vector<TiledProperty>& read)
    : fileName(std::move(file)), owner(std::move(ownerName)), properties(&read) {}

TiledPropertyReader TiledPropertyReader::ofMap(const TiledMap& map) {
    return {map.fileName, "map", map.properties};
}

TiledPropertyReader TiledPropertyReader::ofLayer(const TiledMap& map, const TiledLayer& layer) {
    return {map.fileName, layer.describe(), layer.properties};
}

TiledPropertyReader TiledPropertyReader::ofObject(const TiledMap& map, const TiledObject& object) {
    return {map.fileName, object.describe(), object.properties};
}

bool TiledPropertyReader::has(std::string_view name) const {
    return find(name) != nullptr;
}

const TiledProperty* TiledPropertyReader::find(std::string_view name) const {
    return findTiledProperty(*properties, name);
}

const TiledProperty& TiledPropertyReader::require(std::string_view name) const {
    const TiledProperty* property = find(name);
    if (property == nullptr) {
        // fail() throws, so the null pointer is never dereferenced below.
        fail(propertyLabel(name) + " is missing");
    }
    return *property;
}

void TiledPropertyReader::fail(std::string_view message) const {
    throw TiledError::at(fileName, owner, message);
}

// Asking for an int where the map has text gives: property "speed" must be int, got string.
void TiledPropertyReader::failType(const TiledProperty& property, std::string_view wanted) const {
    fail(propertyLabel(property.name) + " must be " + std::string(wanted) + ", got " +
         std::string(tiledPropertyTypeName(property.type)));
}

int TiledPropertyReader::intOf(const TiledProperty& property) const {
    if (property.type != TiledPropertyType::Int) {
        failType(property, "int");
    }
    // get() returns null when the variant holds another alternative, so this dereference relies on
    // the type checked above and the stored value agreeing. The other converters rely on the same
    // pairing.
    return *property.get<int>();
}

double TiledPropertyReader::floatOf(const TiledProperty& property) const {
    // A whole number is accepted and widened, because a class member written as 2 is stored as an
    // int even where a float is meant. The reverse does not hold: intOf() refuses a float, even
    // 2.0.
    if (property.type == TiledPropertyType::Int) {
        return *property.get<int>();
    }
    if (property.type != TiledPropertyType::Float) {
        failType(property, "float");
    }
    return *property.get<double>();
}

bool TiledPropertyReader::boolOf(const TiledProperty& property) const {
    if (property.type != TiledPropertyType::Bool) {
        failType(property, "bool");
    }
    return *property.get<bool>();
}

std::string TiledPropertyReader::stringOf(const TiledProperty& property) const {
    // The declared type decides, not the stored one: a file property also holds a std::string but
    // is refused here.
    if (property.type != TiledPropertyType::String) {
        failType(property, "string");
    }
    return *property.get<std::string>();
}

int TiledPropertyReader::getInt(std::string_view name, int fallback) const {
    const TiledProperty* property = find(name);
    return property == nullptr ? fallback : intOf(*property);
}

int TiledPropertyReader::requireInt(std::string_view name) const {
    return intOf(require(name));
}

double TiledPropertyReader::getFloat(std::string_view name, double fallback) const {
    const TiledProperty* property = find(name);
    return property == nullptr ? fallback : floatOf(*property);
}

double TiledPropertyReader::requireFloat(std::string_view name) const {
    return floatOf(require(name));
}

bool TiledPropertyReader::getBool(std::string_view name, bool fallback) const {
    const TiledProperty* property = find(name);
    return property == nullptr ? fallback : boolOf(*property);
}

bool TiledPropertyReader::requireBool(std::string_view name) const {
    return boolOf(require(name));
}

std::string TiledPropertyReader::getString(std::string_view name, std::string_view fallback) const {
    const TiledProperty* property = find(name);
    return property == nullptr ? std::string(fallback) : stringOf(*property);
}

std::string TiledPropertyReader::requireString(std::string_view name) const {
    return stringOf(require(name));
}

TiledColor TiledPropertyReader::getColor(std::string_view name, TiledColor fallback) const {
    const TiledProperty* property = find(name);
    if (property == nullptr) {
        return fallback;
    }
    if (property->type != TiledPropertyType::Color) {
        failType(*property, "color");
    }
    const TiledColor* color = property->get<TiledColor>();
    // An unset colour has the color type but holds monostate, so get() returns null and the
    // fallback applies as if the property were absent.
    return color == nullptr ? fallback : *color;
}

TiledColor TiledPropertyReader::requireColor(std::string_view name) const {
    const TiledProperty& property = require(name);
    if (property.type != TiledPropertyType::Color) {
        failType(property, "color");
    }
    const TiledColor* color = property.get<TiledColor>();
    // Here an unset colour is an error, with its own message because the property is present and
    // its type is right.
    if (color == nullptr) {
        fail(propertyLabel(name) + " is an unset color");
    }
    return *color;
}

}  // namespace engine
