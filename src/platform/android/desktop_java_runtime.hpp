// The desktop stand-in for the Android Java runtime. It models what the TV
// check reads, and nothing else:
//
//   org.velmora.engine.GamePlayer.currentActivity   the game's activity
//   android.content.Context.UI_MODE_SERVICE         "uimode"
//   activity.getSystemService("uimode")              the UI mode manager
//   uiModeManager.getCurrentModeType()               4 in TV mode, else 1
//   android.content.res.Configuration.UI_MODE_TYPE_NORMAL / _TELEVISION   1 / 4
//
// TV mode is a setting: the app sets it for `--tv`; when nobody has set it,
// the environment variable <NAME>_TV=1 (after the app's name) turns it on. The mode is read at
// every getCurrentModeType call, so a change shows at the next question.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/android/java_runtime.hpp"

namespace engine {

class DesktopJavaRuntime : public JavaRuntime {
  public:
    // "<NAME>_TV" after the app's name.
    static std::string televisionVariable();
    static constexpr int kUiModeTypeNormal = 1;
    static constexpr int kUiModeTypeTelevision = 4;

    DesktopJavaRuntime();

    bool hasClass(std::string_view className) const override;
    JavaValue getStatic(std::string_view className, std::string_view field) const override;

    // An explicit mode wins over the variable; std::nullopt hands it back to the variable.
    static void setTelevisionMode(std::optional<bool> on);
    static bool televisionMode();

  private:
    using Fields = std::map<std::string, JavaValue, std::less<>>;
    std::map<std::string, Fields, std::less<>> classes_;
};

}  // namespace engine
