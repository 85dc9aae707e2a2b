/*
 * Converts between C++ values and the variant that carries them over the bridge, where a type
 * mismatch becomes a JavaException naming the type found.
 */
#include "platform/android/java_value.hpp"

#include "platform/android/java_exception.hpp"
#include "platform/android/java_instance.hpp"
#include "platform/android/java_object.hpp"

namespace engine {

JavaValue::JavaValue(const JavaObject& object) {
    // A null handle is stored as the empty alternative, not as a null pointer. isNull() therefore
    // needs one test, and typeName() can call the instance without checking it.
    if (!object.isNull()) {
        value_ = object.instance();
    }
}

bool JavaValue::isNull() const {
    return std::holds_alternative<std::monostate>(value_);
}

int JavaValue::asInt() const {
    if (const int* value = std::get_if<int>(&value_)) {
        return *value;
    }
    throw JavaException("expected an int, got " + typeName());
}

// The reference points into this value and lasts no longer than it does.
const std::string& JavaValue::asString() const {
    if (const std::string* value = std::get_if<std::string>(&value_)) {
        return *value;
    }
    throw JavaException("expected a java.lang.String, got " + typeName());
}

JavaObject JavaValue::asObject() const {
    if (isNull()) {
        return JavaObject();
    }
    if (const auto* instance = std::get_if<std::shared_ptr<JavaInstance>>(&value_)) {
        return JavaObject(*instance);
    }
    throw JavaException("expected an object, got " + typeName());
}

std::string JavaValue::typeName() const {
    if (isNull()) {
        return "null";
    }
    if (std::holds_alternative<int>(value_)) {
        return "int";
    }
    if (std::holds_alternative<std::string>(value_)) {
        return "java.lang.String";
    }
    // The tests above leave the instance as the one alternative that remains.
    return std::get<std::shared_ptr<JavaInstance>>(value_)->className();
}

}  // namespace engine
