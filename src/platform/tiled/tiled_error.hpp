// A Tiled map that the game cannot use. what() is one line naming the file,
// the layer, tileset or object (id and name) and the field, for example
// `level03.tmj: object 17 "stone": property "distance" must be int, got string`.
#pragma once

#include <stdexcept>
#include <string_view>

namespace engine {

class TiledError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;

    // "<file>: <owner>: <message>", the owner being e.g. `map` or
    // `object 17 "stone"`; "<file>: <message>" when there is no owner. Control
    // characters from the file become spaces so that the text stays one line.
    static TiledError at(std::string_view file, std::string_view owner, std::string_view message);
};

}  // namespace engine
