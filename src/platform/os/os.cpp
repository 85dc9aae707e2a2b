#include "platform/os/os.hpp"

#include <utility>

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/storage/log.hpp"

namespace engine {

namespace {

constexpr std::string_view kScheme = "https://";

Os::UrlOpener& customOpener() {
    // Built on first use, so it is ready even when a static initialiser elsewhere calls in. An
    // empty function means the system's opener.
    static Os::UrlOpener opener;
    return opener;
}

std::atomic<bool>& browserFlag() {
    static std::atomic<bool> allowed{false};
    return allowed;
}

std::atomic<bool>& quitFlag() {
    // Atomic, so that one thread may ask to quit while another polls.
    static std::atomic<bool> flag{false};
    return flag;
}

bool plainCharacter(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // Leaves out the space (0x20) and DEL (0x7f); the bytes of UTF-8 sequences are 0x80 or above
    // and fail too.
    return c > 0x20 && c < 0x7f;
}

// The address as it may be written to the log: anything unprintable escaped.
std::string printable(std::string_view url) {
    std::string out;
    // The limit counts bytes before escaping: a newline becomes the four characters \x0a, so 200
    // bytes can grow to 800.
    for (char ch : url.substr(0, 200)) {
        if (plainCharacter(ch)) {
            out += ch;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(ch));
        out += escaped;
    }
    return url.size() > 200 ? out + "..." : out;
}

#ifdef __EMSCRIPTEN__
// A new tab that cannot reach back into the game's page. The browser blocks
// it unless a tap or key came just before, as the menu's button press does.
EM_JS(void, openInNewTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

bool systemOpen(const std::string& url) {
    openInNewTab(url.c_str());
    return true;  // with noopener the browser does not say whether it opened
}

// The page's start screen over the game (web/velmora_page.js), whose Play
// calls back; the game's frames wait meanwhile. The pause holds the program
// alive: the loop it stops would otherwise end the program with it.
EM_JS(void, leaveForThePage, (), {
    if (!Module.leaveGame) {
        return;
    }
    runtimeKeepalivePush();
    Module.pauseMainLoop();
    Module.leaveGame(function() {
        Module.resumeMainLoop();
        runtimeKeepalivePop();
    });
});
#else
bool systemOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error(std::string("could not open the browser: ") + SDL_GetError());
        return false;
    }
    return true;
}
#endif

// The test's opener, the system's where a browser may be started, or none.
bool openChecked(const std::string& url) {
    const Os::UrlOpener& opener = customOpener();
    if (opener) {
        return opener(url);
    }
    if (!browserFlag()) {
        Log::info("not opening " + url + ": no browser is started from a run without a window");
        return false;
    }
    return systemOpen(url);
}

}  // namespace

bool Os::isOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength || url.substr(0, kScheme.size()) != kScheme) {
        return false;
    }
    // The scheme matched, so the address has at least those eight characters and substr cannot
    // throw.
    const std::string_view rest = url.substr(kScheme.size());
    // A host must follow the scheme.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        return false;
    }
    for (char ch : url) {
        if (!plainCharacter(ch)) {
            return false;
        }
    }
    return true;
}

bool Os::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::error("refused to open a web address that is not a plain https address: " +
                   printable(url));
        return false;
    }
    Log::info("opening " + url);
    return openChecked(url);
}

std::string Os::fileUrl(const std::string& absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : absolutePath) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            url += ch;
            continue;
        }
        url += '%';
        url += kHex[c >> 4];
        url += kHex[c & 0x0f];
    }
    return url;
}

bool Os::openLocalFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::weakly_canonical(
        std::filesystem::absolute(std::filesystem::path(path), error), error);
    if (error || !std::filesystem::is_regular_file(file, error)) {
        Log::error("refused to open a page that is not a file of the game: " + printable(path));
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a browser the game's files are served beside its page, under the
    // same path as in the page's file system ("assets/privacy.html").
    const std::string url = fileUrl(file.string()).substr(std::string_view("file:///").size());
#else
    const std::string url = fileUrl(file.string());
#endif
    if (url.size() > kMaxUrlLength) {
        Log::error("refused to open a page with so long a path: " + printable(path));
        return false;
    }
    Log::info("opening " + url);
    return openChecked(url);
}

void Os::setUrlOpener(UrlOpener opener) {
    customOpener() = std::move(opener);
}

void Os::allowBrowser(bool allowed) {
    browserFlag() = allowed;
}

bool Os::browserAllowed() {
    return browserFlag();
}

bool Os::canQuit() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void Os::quit() {
#ifdef __EMSCRIPTEN__
    Log::info("leaving for the page");
    leaveForThePage();
#else
    Log::info("quit requested");
    quitFlag() = true;
#endif
}

bool Os::quitRequested() {
    return quitFlag();
}

void Os::clearQuitRequest() {
    quitFlag() = false;
}

namespace {
std::optional<bool> fullscreenRequest;
std::optional<bool> fullscreenNow;
}  // namespace

void Os::requestFullscreen(bool on) {
    fullscreenRequest = on;
}

void Os::reset() {
    customOpener() = {};
    browserFlag() = false;
    quitFlag() = false;
    fullscreenRequest.reset();
    fullscreenNow.reset();
}

std::optional<bool> Os::takeFullscreenRequest() {
    // Taking empties the request, so it is acted on once. Of several requests made before a take,
    // the last one wins.
    return std::exchange(fullscreenRequest, std::nullopt);
}

void Os::noteFullscreen(bool on) {
    fullscreenNow = on;
}

std::optional<bool> Os::fullscreenShown() {
    return fullscreenNow;
}

}  // namespace engine
