// Utility operations on the device. The game asks IsAndroidTv to choose
// remote-control navigation and to hide touch controls on a television.
#pragma once

namespace velmora {

class VelmoraUtils {
  public:
    VelmoraUtils() = default;

    // Whether the device's current UI mode is the television mode, asked of
    // the Java runtime anew at every call. Bridge failures go on to the caller.
    static bool IsAndroidTv();
};

}  // namespace velmora
