// The game's settings: the values that are ours to choose and that the code
// reads from here alone.
#pragma once

namespace velmora {

struct GameSettings {
    // The ad unit the level interstitial is loaded from: publisher account
    // and unit number in the ad SDK's text form. A test unit: the desktop
    // build serves house ads whatever the unit.
    static constexpr const char* kInterstitialAdUnitId = "ca-app-pub-0000000000000000/1234567890";

    // The privacy-policy page, opened from the main menu and the consent
    // screen. Empty: the page that ships with the game ("privacy.html" in the
    // assets), which says what this build keeps. A publisher who ships the
    // game with ads of its own puts the https address of its policy here
    // (its path "/index.php/privacy"); only a plain https address is opened.
    static constexpr const char* kPrivacyPolicyUrl = "";
    static constexpr const char* kPrivacyPolicyPage = "privacy.html";

    // Real seconds the desktop house ad takes to finish loading.
    static constexpr double kHouseAdLoadDelaySeconds = 2.0;
    // What the desktop house ad says: it promotes the shop, with a candy.
    static constexpr const char* kHouseAdTitle = "The Velmora Shop";
    static constexpr const char* kHouseAdMessage = "Visit the shop to power up your runs!";
    static constexpr const char* kHouseAdPicture = "iconCandy";

    // The game's name to the machine: the per-user data folder, the log file
    // "velmora.log" and the variables VELMORA_DATA_DIR and VELMORA_TV.
    static constexpr const char* kAppName = "velmora";
    // The window's title bar.
    static constexpr const char* kWindowTitle = "Velmora Run";
};

}  // namespace velmora
