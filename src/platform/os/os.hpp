// What the game asks of the operating system: opening a web page or a page
// of its own files in the player's browser, and quitting.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Os {
  public:
    // Opens the page without a shell. Only a plain secure address is opened:
    // "https://" and a host, no white space, no control or non-ASCII
    // characters, at most kMaxUrlLength characters; anything else is logged
    // and refused. True when the browser was asked to open it.
    static bool openUrl(const std::string& url);
    static bool isOpenableUrl(std::string_view url);
    static constexpr std::size_t kMaxUrlLength = 2048;

    // Opens a file that ships with the game (a page in its assets) in the
    // browser, as a "file://" address (in a browser build, as the address of
    // the copy served beside the game's page). Only an existing regular file is
    // opened; every character of its path but letters, digits and "-._~/" is
    // percent-encoded, so the address holds no space, quote or control
    // character whatever the folder is called. Never through a shell.
    static bool openLocalFile(const std::string& path);
    // The "file://" address of an absolute path, percent-encoded as above.
    static std::string fileUrl(const std::string& absolutePath);

    // Replaces what opens a checked address (tests; empty goes back to the
    // system's opener). The opener returns whether it succeeded.
    using UrlOpener = std::function<bool(const std::string&)>;
    static void setUrlOpener(UrlOpener opener);
    // Whether the system's opener may start a browser: only a run with a
    // window, where a player asked for the page, sets it. Until then (a
    // headless run, a test) an address is logged and not opened.
    static void allowBrowser(bool allowed);
    static bool browserAllowed();

    // False where the player leaves by closing the game's page or window
    // and a quit of its own would leave a dead page behind (a browser).
    static bool canQuit();
    // Asks the app to end after this frame; every save is already on disk.
    // On a page it steps aside instead: the page shows its start screen over
    // the game, which waits behind it until the player comes back.
    static void quit();
    static bool quitRequested();
    static void clearQuitRequest();

    // Asks the app to switch the window to fullscreen or back; the app takes
    // the request once per frame.
    static void requestFullscreen(bool on);
    static std::optional<bool> takeFullscreenRequest();
    // Whether the window shows fullscreen, as the app tells it after every
    // switch (whatever asked for it); none while there is no window.
    static void noteFullscreen(bool on);
    static std::optional<bool> fullscreenShown();

    // The system's opener, no browser allowed, no quit, no fullscreen request
    // pending and no window told of (tests).
    static void reset();
};

}  // namespace engine
