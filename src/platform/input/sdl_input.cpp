/*
 * Turns SDL's event queue into frame input in two stages. poll() first drains the queue through
 * handle(), which records who holds each button and direction, where the pointer is and which
 * other fingers are down; it then writes the frame from that record. Buttons carry down and up
 * flags that a poll clears, while directions, pointer and fingers go through PressTrack, which
 * queues presses until a frame can show them. Holders are strings that begin with their device, so
 * a lost focus or a removed controller can drop its holds by prefix. The push functions only queue
 * events, which take effect when a poll drains them.
 */
#include "platform/input/sdl_input.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/storage/log.hpp"

namespace engine {

namespace {

constexpr const char* kSubmit = "Submit";
constexpr const char* kCancel = "Cancel";
constexpr const char* kPractice = "Practice";

// One key's step. dy is +1 for up, the opposite of SDL's stick y, so the table and the D-pad agree
// with "Vertical".
struct KeyDirection {
    SDL_Keycode key;
    int dx;
    int dy;
};

// The remote's direction pad sends the arrow keys.
constexpr KeyDirection kKeyDirections[] = {
    {SDLK_LEFT, -1, 0}, {SDLK_a, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_d, 1, 0},
    {SDLK_UP, 0, 1},    {SDLK_w, 0, 1},  {SDLK_DOWN, 0, -1}, {SDLK_s, 0, -1},
};

// The remote's select arrives as Select or as keypad Enter, its back as AC Back.
const char* buttonForKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
        case SDLK_SELECT:
            return kSubmit;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return kCancel;
        case SDLK_p:
            return kPractice;
        default:
            // nullptr only says the key is no button: handleKey() looks it up in kKeyDirections
            // either way.
            return nullptr;
    }
}

const char* buttonForController(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return kSubmit;
        case SDL_CONTROLLER_BUTTON_B:
            return kCancel;
        case SDL_CONTROLLER_BUTTON_X:
            return kPractice;
        default:
            return nullptr;
    }
}

// Gives a unit step with up as +1. Both outputs are zeroed first, so a button off the D-pad leaves
// 0, 0 and no stale step.
bool directionForController(int button, int& dx, int& dy) {
    dx = dy = 0;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            dx = -1;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            dx = 1;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            dy = 1;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            dy = -1;
            return true;
        default:
            return false;
    }
}

// Reduces a raw axis value to -1, 0 or 1. With the dead zone at 0.35 the limit is about 11468.5,
// so 11468 still reads as 0 and 11469 as 1. The lowest raw value, -32768, comes out slightly below
// -1 and simply reads as -1.
int stickStep(int raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    if (v > SdlInput::kStickDeadZone) {
        return 1;
    }
    if (v < -SdlInput::kStickDeadZone) {
        return -1;
    }
    return 0;
}

// Source names are built by appending: GCC 12 warns falsely about
// "literal" + std::string at -O2 (-Wrestrict).
std::string tagged(char tag, long long id, std::string_view part = {}) {
    std::string s(1, tag);
    s += std::to_string(id);
    // The colon ends the number, so a prefix matches one device only: "c1:" is not a prefix of
    // "c12:stickx".
    s += ':';
    s += part;
    return s;
}

// SDLK_a gives "k97:". The leading k is what releaseSources() matches when the window loses focus.
std::string keySource(SDL_Keycode key) {
    return tagged('k', key);
}

// The part tells apart the controls of one controller, as in "c0:a" style names: "c0:stickx" for
// the stick and "c0:" with the button number for a button. Stick and D-pad can then hold the same
// direction without one's release ending the other's hold.
std::string controllerSource(int instance, std::string_view part) {
    return tagged('c', instance, part);
}

std::string controllerPrefix(int instance) {
    return tagged('c', instance);
}

bool push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL copies the event into its queue, so the caller's local may go out of scope. It returns 1
    // when queued, 0 when an event filter dropped it and a negative value on failure; only the
    // first counts as success.
    return SDL_PushEvent(&e) == 1;
}

#ifdef __EMSCRIPTEN__
// A browser whose main pointer is a finger: a phone's or a tablet's.
// (No "===" in here: clang-format would split it.)
EM_JS(int, touchScreenFirst, (),
      { return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });
#else
int touchScreenFirst() {
    return 0;
}
#endif

}  // namespace

SdlInput::SdlInput() {
    // Set before SDL starts, so lastDevice() gives the right first answer even when the event
    // system fails and the constructor returns early.
    if (touchScreenFirst() != 0) {
        lastDevice_ = InputDevice::Touch;
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        error_ = std::string("could not start SDL's event system: ") + SDL_GetError();
        // eventsStarted_ stays false, so poll() leaves SDL's queue alone and the destructor shuts
        // nothing down.
        return;
    }
    eventsStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warning(std::string("no game controller support: ") + SDL_GetError());
    } else {
        // Gates both openController() and the matching quit in the destructor, which keeps starts
        // and quits of the subsystem paired.
        controllersStarted_ = true;
    }
    // Controllers attached at start-up arrive as "added" events with the first poll.
    buttons_[kSubmit];
    // Looking the names up creates their entries, so the first poll already writes both buttons
    // into the frame. Other names join when their first event reaches setHeld().
    buttons_[kCancel];
}

SdlInput::~SdlInput() {
    // Controllers are closed while their subsystem still runs, as its shutdown would invalidate
    // the handles. The subsystems then stop in the reverse order of their start.
    for (auto& [instance, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    controllers_.clear();
    if (controllersStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (eventsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

// Reads and clears in one go, so each press is handed out once. Two presses between calls return
// 2, which lets the caller tell a double toggle from a single one.
int SdlInput::takeFullscreenToggles() {
    int n = fullscreenToggles_;
    fullscreenToggles_ = 0;
    return n;
}

// Advances the track by one frame, so it must run once per poll. Two taps within one frame leave
// waiting at 2 and held false; the next four calls give true, false, true, false. A single long
// press gives true until the first call after its release.
bool SdlInput::PressTrack::next(bool held) {
    if (shown) {
        // A press that came after the one shown waits for a frame at rest.
        shown = held && waiting == 0;
    } else if (waiting > 0 || held) {
        shown = true;
        // The count stops at zero for an input that is held with no press waiting.
        waiting = std::max(waiting - 1, 0);
    }
    return shown;
}

void SdlInput::poll(InputFrame& frame) {
    if (eventsStarted_) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            handle(e);
        }
    }
    // Each direction is advanced here once per frame. The tracks are read after the queue is
    // empty, so every event that arrived before this point counts for this frame.
    int shown[4] = {};
    for (int d = 0; d < 4; ++d) {
        DirectionTrack& t = directionTracks_[d];
        shown[d] = t.track.next(!t.holders.empty()) ? 1 : 0;
    }
    // Opposite directions cancel: left and right shown together give 0, so an axis is -1, 0 or 1.
    frame.axes["Horizontal"] = static_cast<float>(shown[kRight] - shown[kLeft]);
    frame.axes["Vertical"] = static_cast<float>(shown[kUp] - shown[kDown]);
    for (auto& [name, track] : buttons_) {
        ButtonState& b = frame.buttons[name];
        // Buttons are not stretched as directions are. A press and release between two polls gives
        // held false with down and up both true, so a reader that looks at held alone misses the
        // tap.
        b.held = !track.holders.empty();
        b.down = track.downSincePoll;
        b.up = track.upSincePoll;
        track.downSincePoll = track.upSincePoll = false;
    }
    // Taken before next() overwrites it, since the down and up edges come from comparing the two.
    const bool pointerWasShown = pointerTrack_.shown;
    const bool pointerShown = pointerTrack_.next(pointer_.held);
    frame.pointer = pointer_;
    // pointer_.held is the state right now, while the frame shows the track's. After a tap shorter
    // than a frame the copy says false and must be replaced by true.
    frame.pointer.held = pointerShown;
    frame.pointer.down = pointerShown && !pointerWasShown;
    frame.pointer.up = !pointerShown && pointerWasShown;
    frame.lastDevice = lastDevice_;
    frame.touches.clear();
    for (auto it = otherFingers_.begin(); it != otherFingers_.end();) {
        FingerTrack& finger = it->second;
        // A cancelled finger is reported with held, down and up all false, so readers see it end
        // without a lift. Erasing yields the next iterator, hence the continue past the step at
        // the loop's end.
        if (finger.cancelled) {
            PointerState s = finger.state;
            s.held = s.down = s.up = false;
            frame.touches.push_back({it->first, s});
            it = otherFingers_.erase(it);
            continue;
        }
        const bool was = finger.track.shown;
        const bool now = finger.track.next(finger.state.held);
        // The frame in which the finger stops being shown is included too, as that is where up is
        // reported.
        if (now || was) {
            PointerState s = finger.state;
            s.held = now;
            s.down = now && !was;
            s.up = !now && was;
            frame.touches.push_back({it->first, s});
        }
        // A lifted finger keeps its entry while presses still wait. After two quick taps with the
        // same id it survives the first release, so the second tap gets its own frame.
        const bool gone = !now && !finger.state.held && finger.track.waiting == 0;
        it = gone ? otherFingers_.erase(it) : std::next(it);
    }
    // Combined with what the frame already holds, so a request set earlier is not wiped by a poll
    // without such an event.
    frame.quitRequested = frame.quitRequested || quitSincePoll_;
    frame.focusLost = frame.focusLost || focusLostSincePoll_;
    quitSincePoll_ = focusLostSincePoll_ = false;
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quitSincePoll_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Only holders starting with "k" are dropped below; a controller's holds start
                // with "c" and stay.
                focusLostSincePoll_ = true;
                // Keys let go while another window has focus never send their release here,
                // nor do a mouse button or fingers.
                releaseSources("k");
                releaseTouches();
            }
            break;
        case SDL_KEYDOWN:
            lastDevice_ = InputDevice::Keys;
            handleKey(e);
            break;
        case SDL_KEYUP:
            handleKey(e);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in this field for an added controller but an instance id for
            // a removed one. The two are not interchangeable.
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (down) {
                lastDevice_ = InputDevice::Keys;
            }
            int instance = e.cbutton.which;
            int button = e.cbutton.button;
            std::string source = controllerSource(instance, std::to_string(button));
            if (const char* name = buttonForController(button)) {
                setHeld(name, source, down);
            }
            int dx = 0;
            int dy = 0;
            if (directionForController(button, dx, dy)) {
                // A release passes 0, 0, which takes this source out of all four directions.
                setDirection(source, down ? dx : 0, down ? dy : 0);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Only a deflection beyond the dead zone counts as use, so the jitter of a resting
            // stick does not switch lastDevice_ away from Touch.
            if (stickStep(e.caxis.value) != 0) {
                lastDevice_ = InputDevice::Keys;
            }
            handleControllerAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                // With both flags false only the position changes, so a drag keeps its hold.
                // lastDevice_ is left alone: moving the mouse does not count as use, clicking
                // does.
                setPointer(mapWindowPoint(
                               {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}),
                           false, false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events handle them.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down) {
                    lastDevice_ = InputDevice::Keys;
                }
                setPointer(mapWindowPoint(
                               {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}),
                           down, !down);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.type == SDL_FINGERDOWN) {
                lastDevice_ = InputDevice::Touch;
            }
            long long id = static_cast<long long>(e.tfinger.fingerId);
            // SDL gives touches as fractions of the window. Without a size function 1280 by 720 is
            // assumed, so a touch at 0.5, 0.5 lands on 640, 360 before the canvas mapping.
            Vec2 size = windowSize_ ? windowSize_() : Vec2{1280.0f, 720.0f};
            Vec2 canvas = mapWindowPoint({e.tfinger.x * size.x, e.tfinger.y * size.y});
            // The first finger to go down while none points becomes the pointer until it lifts. If
            // 7 and then 8 go down, lifting 7 does not promote 8, which stays an ordinary touch;
            // the next finger to go down points.
            if (e.type == SDL_FINGERDOWN && !fingerActive_) {
                fingerActive_ = true;
                activeFinger_ = id;
            } else if (!fingerActive_ || id != activeFinger_) {
                handleOtherFinger(id, canvas, e.type);  // only the first finger points
                break;
            }
            bool up = e.type == SDL_FINGERUP;
            setPointer(canvas, e.type == SDL_FINGERDOWN, up);
            if (up) {
                // activeFinger_ may keep the old id, because it is compared only while
                // fingerActive_ is true.
                fingerActive_ = false;
            }
            break;
        }
        default:
            break;
    }
}

void SdlInput::handleKey(const SDL_Event& e) {
    bool down = e.type == SDL_KEYDOWN;
    // Auto-repeat would otherwise count F11 again for as long as it is held.
    if (e.key.repeat != 0) {
        return;
    }
    SDL_Keycode key = e.key.keysym.sym;
    bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // The test for down applies to Enter only. An Enter already held as "Submit" when Alt is
    // pressed must still reach setHeld() on release, or "Submit" would stay held. The release
    // after a real Alt+Enter goes there too and finds no hold to erase.
    if (key == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT) != 0 && down)) {
        if (down) {
            ++fullscreenToggles_;
        }
        return;
    }
    std::string source = keySource(key);
    if (const char* name = buttonForKey(key)) {
        setHeld(name, source, down);
    }
    for (const KeyDirection& kd : kKeyDirections) {
        if (kd.key == key) {
            setDirection(source, down ? kd.dx : 0, down ? kd.dy : 0);
        }
    }
}

void SdlInput::handleControllerAxis(int instance, int axis, int value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // Each stick axis is a source of its own, so centring x leaves a held y alone.
        setDirection(controllerSource(instance, "stickx"), stickStep(value), 0);
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's stick y grows downwards; "Vertical" grows upwards.
        setDirection(controllerSource(instance, "sticky"), 0, -stickStep(value));
    }
}

void SdlInput::openController(int deviceIndex) {
    if (!controllersStarted_ || !SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (c == nullptr) {
        Log::warning(std::string("could not open a game controller: ") + SDL_GetError());
        return;
    }
    // Button, axis and removal events carry this id, so it is the key for both the map and the
    // source names.
    int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (controllers_.count(instance) != 0) {
        SDL_GameControllerClose(c);  // already open: SDL counted a second reference
        return;
    }
    controllers_[instance] = c;
    // SDL may return nullptr here, which must not be appended to a string.
    const char* name = SDL_GameControllerName(c);
    Log::info(std::string("game controller connected: ") + (name != nullptr ? name : "unnamed"));
}

void SdlInput::closeController(int instance) {
    // Done before the lookup, because pushed events can hold inputs under an instance that was
    // never opened, and its removal must let go of those too.
    releaseSources(controllerPrefix(instance));
    auto it = controllers_.find(instance);
    if (it == controllers_.end()) {
        return;
    }
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    Log::info("game controller disconnected");
}

// The button goes down with its first holder and up with its last. With Space held, pressing Enter
// adds no second down, and up comes only once both are released.
void SdlInput::setHeld(const std::string& button, const Source& source, bool held) {
    ButtonTrack& t = buttons_[button];
    if (held) {
        bool wasHeld = !t.holders.empty();
        if (t.holders.insert(source).second && !wasHeld) {
            t.downSincePoll = true;
        }
        return;
    }
    // A release from a source that holds nothing is ignored, such as a key whose hold was already
    // dropped on focus loss.
    if (t.holders.erase(source) != 0 && t.holders.empty()) {
        t.upSincePoll = true;
    }
}

// Replaces everything the source held before. A stick that jumps from left to right in one event
// drops kLeft and starts kRight without passing through the centre.
void SdlInput::setDirection(const Source& source, int dx, int dy) {
    holdDirection(kLeft, source, dx < 0);
    holdDirection(kRight, source, dx > 0);
    holdDirection(kUp, source, dy > 0);
    holdDirection(kDown, source, dy < 0);
    if (dx == 0 && dy == 0) {
        directions_.erase(source);
        return;
    }
    directions_[source] = {dx, dy};
}

void SdlInput::holdDirection(int direction, const Source& source, bool held) {
    DirectionTrack& t = directionTracks_[direction];
    if (!held) {
        // The track is left alone, so a press not yet shown still gets its frame after the
        // release.
        t.holders.erase(source);
        return;
    }
    const bool wasHeld = !t.holders.empty();
    // A stick sends many motion events while pushed. Only a source new to an empty set counts as a
    // press, so those repeats queue nothing.
    if (t.holders.insert(source).second && !wasHeld) {
        t.track.pressed();
    }
}

void SdlInput::releaseSources(std::string_view prefix) {
    const auto fromPrefix = [prefix](std::string_view source) {
        return source.starts_with(prefix);
    };
    for (auto& [name, track] : buttons_) {
        for (auto it = track.holders.begin(); it != track.holders.end();) {
            if (fromPrefix(*it)) {
                it = track.holders.erase(it);
                if (track.holders.empty()) {
                    // Reached only when an erase empties the set, so a button that nobody held
                    // reports no release.
                    track.upSincePoll = true;
                }
            } else {
                ++it;
            }
        }
    }
    std::erase_if(directions_, [&fromPrefix](const auto& kv) { return fromPrefix(kv.first); });
    for (DirectionTrack& t : directionTracks_) {
        // No flag is needed here: next() sees the empty set at the coming poll, after showing any
        // press that still waits.
        std::erase_if(t.holders, fromPrefix);
    }
}

Vec2 SdlInput::mapWindowPoint(Vec2 p) const {
    // Without a mapping, window coordinates are taken as canvas coordinates.
    return toCanvas_ ? toCanvas_(p) : p;
}

void SdlInput::releaseTouches() {
    // Not held, yet not released this frame: a held button lets go unclicked.
    // The pointer's track forgets its press, so the next poll shows no
    // release; each finger shows once as let go, not lifted, and is gone.
    pointer_.held = false;
    pointerTrack_ = {};
    // Later events of that finger go to handleOtherFinger(), which ignores an id it has no entry
    // for.
    fingerActive_ = false;
    for (auto& [id, finger] : otherFingers_) {
        finger.state.held = false;
        finger.cancelled = true;
    }
}

void SdlInput::setPointer(Vec2 canvas, bool pressed, bool released) {
    pointer_.position = canvas;
    pointer_.present = true;
    // Mouse and first finger share this state, so a press while the other already holds it queues
    // no second press.
    if (pressed && !pointer_.held) {
        pointer_.held = true;
        pointerTrack_.pressed();
    }
    if (released) {
        // Only the live state changes. The press stays queued in pointerTrack_, so a tap that ends
        // before the poll is still shown.
        pointer_.held = false;
    }
}

// --- synthetic events ---

bool SdlInput::pushKey(std::string_view keyName, bool down, bool alt) {
    // The copy supplies the terminating zero that a string_view does not promise.
    SDL_Keycode key = SDL_GetKeyFromName(std::string(keyName).c_str());
    if (key == SDLK_UNKNOWN) {
        return false;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // Left Alt alone is enough, as handleKey() tests against the mask for either Alt key.
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    return push(e);
}

bool SdlInput::pushControllerButton(int instanceId, std::string_view button, bool down) {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(button).c_str());
    // The invalid value is -1 and would become 255 in the cast to Uint8, so it is caught first.
    if (b == SDL_CONTROLLER_BUTTON_INVALID) {
        return false;
    }
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = instanceId;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return push(e);
}

bool SdlInput::pushControllerAxis(int instanceId, std::string_view axis, float value) {
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(std::string(axis).c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) {
        return false;
    }
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = instanceId;
    e.caxis.axis = static_cast<Uint8>(a);
    // Clamping keeps the result within Sint16: 2.0 gives 32767 rather than 65534. A value of 0.35
    // rounds to 11468, which stickStep() still takes as centred.
    e.caxis.value = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    return push(e);
}

bool SdlInput::pushControllerRemoved(int instanceId) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = instanceId;
    return push(e);
}

bool SdlInput::pushMouseMotion(Vec2 windowPoint) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // SDL's mouse coordinates are whole numbers, so 10.6 becomes 11.
    e.motion.x = static_cast<Sint32>(std::lround(windowPoint.x));
    e.motion.y = static_cast<Sint32>(std::lround(windowPoint.y));
    return push(e);
}

bool SdlInput::pushMouseButton(Vec2 windowPoint, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(windowPoint.x));
    e.button.y = static_cast<Sint32>(std::lround(windowPoint.y));
    return push(e);
}

// The point is a fraction of the window, which handle() scales by the window size. The first
// finger pushed down shows up as the pointer, later ones in the frame's touches under the id given
// here.
bool SdlInput::pushFinger(long long fingerId, Vec2 normalized, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = static_cast<SDL_FingerID>(fingerId);
    e.tfinger.x = normalized.x;
    e.tfinger.y = normalized.y;
    e.tfinger.pressure = down ? 1.0f : 0.0f;
    return push(e);
}

bool SdlInput::pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return push(e);
}

void SdlInput::handleOtherFinger(long long id, Vec2 canvas, std::uint32_t type) {
    if (type == SDL_FINGERDOWN) {
        FingerTrack& finger = otherFingers_[id];
        finger.state.position = canvas;
        finger.state.present = true;
        // A repeated down without a lift between only moves the finger and queues no new press.
        if (!finger.state.held) {
            finger.state.held = true;
            finger.track.pressed();
        }
        return;
    }
    auto it = otherFingers_.find(id);
    if (it == otherFingers_.end()) {
        return;  // it went down while it was the pointer
    }
    it->second.state.position = canvas;
    if (type == SDL_FINGERUP) {
        // The entry stays, because poll() still has to show the release before it erases the
        // finger.
        it->second.state.held = false;
    }
}

// Queued behind events pushed earlier, so a key pushed down just before is pressed and then let go
// within the same poll.
bool SdlInput::pushFocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return push(e);
}

}  // namespace engine
