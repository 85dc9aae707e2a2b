// A value crossing the Java bridge: null, an int, a string or an object.
// Reading it as another type than it holds throws JavaException.
#pragma once

#include <memory>
#include <string>
#include <variant>

namespace engine {

class JavaInstance;
class JavaObject;

class JavaValue {
  public:
    JavaValue() = default;  // null
    JavaValue(int value) : value_(value) {}
    JavaValue(std::string value) : value_(std::move(value)) {}
    JavaValue(const char* value) : value_(std::string(value)) {}
    JavaValue(const JavaObject& object);

    bool isNull() const;
    int asInt() const;
    const std::string& asString() const;
    // A null value reads as a null object, as in Java.
    JavaObject asObject() const;
    // "null", "int", "java.lang.String" or the object's class, for messages.
    std::string typeName() const;

  private:
    std::variant<std::monostate, int, std::string, std::shared_ptr<JavaInstance>> value_;
};

}  // namespace engine
