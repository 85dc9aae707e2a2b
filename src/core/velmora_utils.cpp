/*
 * Tells a television from other devices by asking Android's UI mode service, through the Java
 * bridge, for the current mode type.
 */
#include "core/velmora_utils.hpp"

#include <string>

#include "platform/android/java_class.hpp"
#include "platform/android/java_object.hpp"
#include "platform/android/java_runtime.hpp"

namespace velmora {

bool VelmoraUtils::IsAndroidTv() {
    using engine::JavaClass;
    using engine::JavaObject;
    JavaObject activity =
        JavaClass(engine::JavaRuntime::kPlayerClass).getStaticObject("currentActivity");
    std::string service = JavaClass("android.content.Context").getStaticString("UI_MODE_SERVICE");
    // System services are reached through a context, here the running activity.
    JavaObject uiModeManager = activity.callObject("getSystemService", {service});
    int currentModeType = uiModeManager.callInt("getCurrentModeType");
    // The constant is read from Android's own class, so no copy of its value is kept here.
    int television =
        JavaClass("android.content.res.Configuration").getStaticInt("UI_MODE_TYPE_TELEVISION");
    return currentModeType == television;
}

}  // namespace velmora
