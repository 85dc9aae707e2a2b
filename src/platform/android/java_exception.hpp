// A failure of the Java bridge: an unknown class, field or method, a value of
// another type than asked for, or a call on a null object. Nothing in the
// bridge swallows it; it goes on to whoever asked.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class JavaException : public std::runtime_error {
  public:
    explicit JavaException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
