/*
 * Guards calls through the handle with a null check, then leaves finding the method to the
 * instance. The typed variants go through call() and convert its result.
 */
#include "platform/android/java_object.hpp"

#include "platform/android/java_exception.hpp"

namespace engine {

std::string JavaObject::className() const {
    if (isNull()) {
        throw JavaException("class name asked of a null object");
    }
    return instance_->className();
}

JavaValue JavaObject::call(std::string_view method, const std::vector<JavaValue>& args) const {
    if (isNull()) {
        throw JavaException("method " + std::string(method) + " called on a null object");
    }
    return instance_->call(method, args);
}

// A null result comes back as a null handle without an exception; the failure appears at the next
// call on that handle. callInt() and callString() throw on null at once.
JavaObject JavaObject::callObject(std::string_view method,
                                  const std::vector<JavaValue>& args) const {
    return call(method, args).asObject();
}

int JavaObject::callInt(std::string_view method, const std::vector<JavaValue>& args) const {
    return call(method, args).asInt();
}

std::string JavaObject::callString(std::string_view method,
                                   const std::vector<JavaValue>& args) const {
    return call(method, args).asString();
}

}  // namespace engine
