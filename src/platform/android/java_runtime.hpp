// The Java runtime the bridge talks to. On a desktop it is a stand-in
// (DesktopJavaRuntime) unless another one is installed, for example by a test
// that needs a failing bridge.
#pragma once

#include <memory>
#include <string_view>

#include "platform/android/java_value.hpp"

namespace engine {

class JavaRuntime {
  public:
    // The engine's Java player class; its static "currentActivity" is the game's activity.
    static constexpr const char* kPlayerClass = "org.velmora.engine.GamePlayer";

    virtual ~JavaRuntime() = default;

    virtual bool hasClass(std::string_view className) const = 0;
    // Throws JavaException for an unknown class or field.
    virtual JavaValue getStatic(std::string_view className, std::string_view field) const = 0;

    // The installed runtime; the desktop stand-in when none was installed.
    static JavaRuntime& current();
    // Replaces the runtime; nullptr goes back to the desktop stand-in.
    static void install(std::unique_ptr<JavaRuntime> runtime);
};

}  // namespace engine
