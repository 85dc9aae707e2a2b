// A handle to an object of the Java runtime, with its methods called by name.
// The handle may be null, as a Java reference may; calling on it throws.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/java_instance.hpp"
#include "platform/android/java_value.hpp"

namespace engine {

class JavaObject {
  public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}

    bool isNull() const { return instance_ == nullptr; }
    // Throws JavaException on a null handle.
    std::string className() const;

    // Each throws JavaException for a null handle, an unknown method, or a
    // result of another type.
    JavaValue call(std::string_view method, const std::vector<JavaValue>& args = {}) const;
    JavaObject callObject(std::string_view method, const std::vector<JavaValue>& args = {}) const;
    int callInt(std::string_view method, const std::vector<JavaValue>& args = {}) const;
    std::string callString(std::string_view method, const std::vector<JavaValue>& args = {}) const;

    const std::shared_ptr<JavaInstance>& instance() const { return instance_; }

  private:
    std::shared_ptr<JavaInstance> instance_;
};

}  // namespace engine
