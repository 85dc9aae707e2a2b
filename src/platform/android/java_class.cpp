/*
 * Checks once, at construction, that the class exists, then forwards reads to whichever runtime is
 * current at that moment. The typed getters add a conversion that throws on a mismatch.
 */
#include "platform/android/java_class.hpp"

#include "platform/android/java_exception.hpp"
#include "platform/android/java_runtime.hpp"

namespace engine {

JavaClass::JavaClass(std::string className) : name_(std::move(className)) {
    if (!JavaRuntime::current().hasClass(name_)) {
        throw JavaException("class not found: " + name_);
    }
}

JavaValue JavaClass::getStatic(std::string_view field) const {
    return JavaRuntime::current().getStatic(name_, field);
}

JavaObject JavaClass::getStaticObject(std::string_view field) const {
    return getStatic(field).asObject();
}

int JavaClass::getStaticInt(std::string_view field) const {
    return getStatic(field).asInt();
}

// Returns a copy, because asString() refers into a temporary value that ends with this statement.
std::string JavaClass::getStaticString(std::string_view field) const {
    return getStatic(field).asString();
}

}  // namespace engine
