// A Java class found by its fully qualified name, for reading its static
// fields. Constructing it for a class the runtime does not know throws.
#pragma once

#include <string>
#include <string_view>

#include "platform/android/java_object.hpp"
#include "platform/android/java_value.hpp"

namespace engine {

class JavaClass {
  public:
    // Throws JavaException when the runtime has no class of that name.
    explicit JavaClass(std::string className);

    const std::string& name() const { return name_; }

    // Each throws JavaException for an unknown field or a value of another type.
    JavaValue getStatic(std::string_view field) const;
    JavaObject getStaticObject(std::string_view field) const;
    int getStaticInt(std::string_view field) const;
    std::string getStaticString(std::string_view field) const;

  private:
    std::string name_;
};

}  // namespace engine
