// Typed reads of one owner's custom properties for the level builder. A
// property of the wrong type, or a required one that is missing, is refused
// with the same kind of line the loader gives:
// `level03.tmj: object 17 "stone": property "distance" must be int, got string`.
// The reader refers to the properties it reads, so the map must outlive it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tiled/tiled_color.hpp"
#include "platform/tiled/tiled_property.hpp"

namespace engine {

struct TiledMap;
struct TiledLayer;
struct TiledObject;

class TiledPropertyReader {
  public:
    TiledPropertyReader(std::string file, std::string ownerName,
                        const std::vector<TiledProperty>& read);

    static TiledPropertyReader ofMap(const TiledMap& map);
    static TiledPropertyReader ofLayer(const TiledMap& map, const TiledLayer& layer);
    static TiledPropertyReader ofObject(const TiledMap& map, const TiledObject& object);

    bool has(std::string_view name) const;

    // get...: the fallback when the property is absent. require...: absence
    // is refused. A float setting also takes an int property; nothing else
    // is converted.
    int getInt(std::string_view name, int fallback) const;
    int requireInt(std::string_view name) const;
    double getFloat(std::string_view name, double fallback) const;
    double requireFloat(std::string_view name) const;
    bool getBool(std::string_view name, bool fallback) const;
    bool requireBool(std::string_view name) const;
    std::string getString(std::string_view name, std::string_view fallback) const;
    std::string requireString(std::string_view name) const;
    // An unset colour reads as the fallback, and is refused by requireColor.
    TiledColor getColor(std::string_view name, TiledColor fallback) const;
    TiledColor requireColor(std::string_view name) const;

    // Throws a TiledError naming this reader's file and owner, for checks the
    // builder makes itself, e.g. `property "MyHintType" names no hint: "Jmp"`.
    [[noreturn]] void fail(std::string_view message) const;

  private:
    const TiledProperty* find(std::string_view name) const;
    const TiledProperty& require(std::string_view name) const;
    [[noreturn]] void failType(const TiledProperty& property, std::string_view wanted) const;

    int intOf(const TiledProperty& property) const;
    double floatOf(const TiledProperty& property) const;
    bool boolOf(const TiledProperty& property) const;
    std::string stringOf(const TiledProperty& property) const;

    std::string fileName;
    std::string owner;
    const std::vector<TiledProperty>* properties;
};

}  // namespace engine
