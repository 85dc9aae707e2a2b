// An object living in the Java runtime, as the runtime behind the bridge
// provides it. Game code holds it only through a JavaObject handle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JavaValue;

class JavaInstance {
  public:
    virtual ~JavaInstance() = default;
    // The fully qualified class name, "android.app.UiModeManager".
    virtual std::string className() const = 0;
    // Calls a method by name. Throws JavaException when the class has no such
    // method for these arguments.
    virtual JavaValue call(std::string_view method, const std::vector<JavaValue>& args) = 0;
};

}  // namespace engine
