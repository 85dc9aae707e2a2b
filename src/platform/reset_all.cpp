/*
 * Puts the engine's process-wide state back by calling each subsystem's own reset in a fixed order
 * and keeps no state itself. Logging and the assert handler are detached first, then the scenes
 * are torn down, then the services, and storage, system and app name come last.
 */
#include "platform/reset_all.hpp"

#include <optional>

#include "platform/ads/house_ads.hpp"
#include "platform/android/desktop_java_runtime.hpp"
#include "platform/android/java_runtime.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/assert.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/layers.hpp"
#include "platform/engine/scene_rewind.hpp"
#include "platform/input/input.hpp"
#include "platform/os/app_identity.hpp"
#include "platform/os/os.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/ui/ui_tree.hpp"

namespace engine {

namespace {

// First, so that nothing the other resets log reaches a receiver that is gone.
void resetLog() {
    Log::setSink(nullptr);
    Log::setFile("");
    Log::setLevel(LogLevel::Info);
    Log::setStderrLevel(Log::kDefaultStderrLevel);
    Log::setStderr(true);
}

}  // namespace

void resetAll() {
    resetLog();
    // Cleared before the scenes go, so an assertion that fails during their teardown does not call
    // the previous caller's handler.
    setAssertHandler(nullptr);
    // The old scenes go while the services their components use are still set up.
    Engine::reset();
    SceneRewind::reset();
    AudioDevice::reset();
    Physics2D::resetSettings();
    Layers::resetToDefaults();
    ArtRegistry::clear();
    HouseAds::reset();
    UiEventSystem::reset();
    UiTree::setLeastHitSize({});
    Input::reset();
    Button::setClickHook({});
    Button::setHoverHook({});
    Button::setRefuseHook({});
    Button::resetFocusLook();
    JavaRuntime::install(nullptr);
    // No value, rather than false: the mode is left unset instead of being forced off.
    DesktopJavaRuntime::setTelevisionMode(std::nullopt);
    Storage::reset();
    Os::reset();
    // DataFolderLock builds its lock file's name from the app's name at each call, so a folder
    // taken after this is locked under the default name.
    AppIdentity::reset();
}

}  // namespace engine
