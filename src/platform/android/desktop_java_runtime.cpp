/*
 * Answers the bridge's questions from a small table of classes and static fields, filled in the
 * constructor. The activity in that table is a StandInObject, whose getSystemService hands out a
 * second one, the UI mode manager. The manager asks televisionMode() when called, so the setting,
 * shared by the whole process, can change after the objects are built.
 */
#include "platform/android/desktop_java_runtime.hpp"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/android/java_exception.hpp"
#include "platform/android/java_instance.hpp"
#include "platform/android/java_object.hpp"
#include "platform/os/app_identity.hpp"

namespace engine {

namespace {

constexpr const char* kUiModeService = "uimode";

// -1: not set, the environment decides; 0 or 1: set by the app.
std::atomic<int> televisionSetting{-1};

// Builds the call's signature for error messages, with types instead of values:
// "getSystemService(int)" for a call with one int.
std::string describeCall(std::string_view method, const std::vector<JavaValue>& args) {
    std::string text = std::string(method) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        text += (i > 0 ? ", " : "") + args[i].typeName();
    }
    return text + ")";
}

// An object whose methods are plain callables, each for one argument list.
class StandInObject : public JavaInstance {
  public:
    using Method = std::function<JavaValue(const std::vector<JavaValue>&)>;

    explicit StandInObject(std::string className) : className_(std::move(className)) {}

    // Methods are searched in the order they were defined, so a second one with the same name and
    // argument types would not be reached.
    void define(std::string name, std::vector<std::string> argumentTypes, Method body) {
        methods_.push_back({std::move(name), std::move(argumentTypes), std::move(body)});
    }

    std::string className() const override { return className_; }

    JavaValue call(std::string_view method, const std::vector<JavaValue>& args) override {
        for (const Entry& entry : methods_) {
            if (entry.name == method && accepts(entry, args)) {
                return entry.body(args);
            }
        }
        throw JavaException("no method " + describeCall(method, args) + " in " + className_);
    }

  private:
    struct Entry {
        std::string name;
        std::vector<std::string> argumentTypes;
        Method body;
    };

    // Type names must match exactly, with no conversions or base classes. A null argument has the
    // type name "null", so it does not match a "java.lang.String" parameter.
    static bool accepts(const Entry& entry, const std::vector<JavaValue>& args) {
        if (entry.argumentTypes.size() != args.size()) {
            return false;
        }
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (entry.argumentTypes[i] != args[i].typeName()) {
                return false;
            }
        }
        return true;
    }

    std::string className_;
    std::vector<Entry> methods_;
};

std::shared_ptr<JavaInstance> makeUiModeManager() {
    auto manager = std::make_shared<StandInObject>("android.app.UiModeManager");
    manager->define("getCurrentModeType", {}, [](const std::vector<JavaValue>&) {
        return JavaValue(DesktopJavaRuntime::televisionMode()
                             ? DesktopJavaRuntime::kUiModeTypeTelevision
                             : DesktopJavaRuntime::kUiModeTypeNormal);
    });
    return manager;
}

std::shared_ptr<JavaInstance> makeActivity() {
    auto activity = std::make_shared<StandInObject>("org.velmora.engine.GameActivity");
    // The closure below shares ownership of this one manager, so repeated getSystemService calls
    // return the same object.
    auto uiModeManager = makeUiModeManager();
    // As on Android, a service the system does not offer comes back as null.
    activity->define("getSystemService", {"java.lang.String"},
                     [uiModeManager](const std::vector<JavaValue>& args) {
                         // accepts() has already made sure that there is exactly one argument and
                         // that it is a string.
                         if (args[0].asString() == kUiModeService) {
                             return JavaValue(JavaObject(uiModeManager));
                         }
                         return JavaValue();
                     });
    return activity;
}

}  // namespace

DesktopJavaRuntime::DesktopJavaRuntime() {
    classes_[kPlayerClass]["currentActivity"] = JavaValue(JavaObject(makeActivity()));
    // The same constant that getSystemService compares with, so a name read from this field finds
    // the manager.
    classes_["android.content.Context"]["UI_MODE_SERVICE"] = JavaValue(kUiModeService);
    Fields& configuration = classes_["android.content.res.Configuration"];
    configuration["UI_MODE_TYPE_NORMAL"] = JavaValue(kUiModeTypeNormal);
    configuration["UI_MODE_TYPE_TELEVISION"] = JavaValue(kUiModeTypeTelevision);
}

bool DesktopJavaRuntime::hasClass(std::string_view className) const {
    return classes_.find(className) != classes_.end();
}

JavaValue DesktopJavaRuntime::getStatic(std::string_view className, std::string_view field) const {
    auto cls = classes_.find(className);
    if (cls == classes_.end()) {
        throw JavaException("class not found: " + std::string(className));
    }
    auto value = cls->second.find(field);
    if (value == cls->second.end()) {
        throw JavaException("no static field " + std::string(field) + " in " +
                            std::string(className));
    }
    // Returns a copy of the value, but an object inside it is still the shared instance.
    return value->second;
}

std::string DesktopJavaRuntime::televisionVariable() {
    return AppIdentity::environmentVariable("TV");
}

void DesktopJavaRuntime::setTelevisionMode(std::optional<bool> on) {
    televisionSetting = on.has_value() ? (*on ? 1 : 0) : -1;
}

bool DesktopJavaRuntime::televisionMode() {
    // Read once, so both tests below see the same value even if another thread changes the setting
    // in between.
    int setting = televisionSetting;
    if (setting >= 0) {
        return setting == 1;
    }
    const char* variable = std::getenv(televisionVariable().c_str());
    // Only the exact text "1" turns the mode on; "true" or "01" leaves it off. The null check
    // comes first because strcmp must not be given a null pointer.
    return variable != nullptr && std::strcmp(variable, "1") == 0;
}

}  // namespace engine
