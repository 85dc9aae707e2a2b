// The desktop's input source: SDL's keyboard, game controllers, a TV
// remote's keys, mouse and touch, turned into the virtual inputs once per
// frame.
//
//   "Horizontal" / "Vertical"  arrows, WASD; D-pad and left stick; the remote's direction pad
//   "Submit"                   Enter, Space; A; the remote's select
//   "Cancel"                   Escape, Backspace; B; the remote's back
//   "Practice"                 P; X (the level grid practises the highlighted level)
//   pointer                    mouse and the first finger, in canvas pixels
//
// A button pressed and released between two polls still reads as down in
// that frame. A direction, the pointer and every finger do the same: a press
// shorter than a frame reads as held in the frame it falls in and as let go
// in the next, and presses that come faster than frames wait their turn with
// a frame at rest between them, so every tap is one jump or one step of the
// highlight. Controllers can come and go while the game runs. F11 and
// Alt+Enter are kept for the window (fullscreen), not passed on as "Submit".
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/math.hpp"
#include "platform/input/input.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInput : public InputSource {
  public:
    // Fraction of a stick's full deflection below which it counts as centred.
    static constexpr float kStickDeadZone = 0.35f;
    // Presses of one direction (or of the pointer) that may wait for their
    // frames; more in one burst than anyone can tap are dropped.
    static constexpr int kMostWaitingPresses = 16;

    // Starts SDL's event and game-controller subsystems; with no controller
    // support the keyboard, mouse and touch still work.
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // False when SDL's event system did not start; error() says why.
    bool ok() const { return eventsStarted_; }
    const std::string& error() const { return error_; }

    void poll(InputFrame& frame) override;

    // Maps a point in window coordinates to canvas pixels (the window's letterbox).
    void setPointerMapping(std::function<Vec2(Vec2)> windowToCanvas) {
        toCanvas_ = std::move(windowToCanvas);
    }
    // Window size in window coordinates, for touches (SDL gives them as fractions of the window).
    void setWindowSize(std::function<Vec2()> windowSize) { windowSize_ = std::move(windowSize); }
    // Lets go of the pointer and every finger where they are, without a
    // click: the system took the touches over (a cancelled touch). Losing the
    // window's focus does the same.
    void releaseTouches();
    // Fullscreen key presses since the last call.
    int takeFullscreenToggles();
    int controllerCount() const { return static_cast<int>(controllers_.size()); }
    // The kind of control used last; before any, the screen's own kind (a
    // phone's or a tablet's browser: touch).
    InputDevice lastDevice() const { return lastDevice_; }

    // --- synthetic events, as SDL would deliver them (tests, demos) ---
    // SDL key names: "Left", "W", "Return", "Space", "Escape", "Backspace", "Select", "AC Back" ...
    static bool pushKey(std::string_view keyName, bool down, bool alt = false);
    // SDL controller button names: "a", "b", "dpup", "dpdown", "dpleft", "dpright".
    static bool pushControllerButton(int instanceId, std::string_view button, bool down);
    // SDL controller axis names: "leftx", "lefty"; value -1..1 (y positive down, as SDL has it).
    static bool pushControllerAxis(int instanceId, std::string_view axis, float value);
    static bool pushControllerRemoved(int instanceId);
    static bool pushMouseMotion(Vec2 windowPoint);
    static bool pushMouseButton(Vec2 windowPoint, bool down);
    // A touch at a fraction (0..1) of the window.
    static bool pushFinger(long long fingerId, Vec2 normalized, bool down);
    static bool pushQuit();
    static bool pushFocusLost();

  private:
    // Where a button or a direction comes from, so several sources can hold one input.
    using Source = std::string;

    void handle(const SDL_Event& e);
    void handleKey(const SDL_Event& e);
    void handleControllerAxis(int instance, int axis, int value);
    void openController(int deviceIndex);
    void closeController(int instance);
    void setHeld(const std::string& button, const Source& source, bool held);
    void setDirection(const Source& source, int dx, int dy);
    void holdDirection(int direction, const Source& source, bool held);
    void releaseSources(std::string_view prefix);
    Vec2 mapWindowPoint(Vec2 p) const;
    void setPointer(Vec2 canvas, bool pressed, bool released);
    void handleOtherFinger(long long id, Vec2 canvas, std::uint32_t type);

    struct ButtonTrack {
        std::set<Source> holders;
        bool downSincePoll = false;
        bool upSincePoll = false;
    };
    struct Direction {
        int dx = 0;
        int dy = 0;  // +1 up
    };
    // Something that is held and let go (a direction, the pointer, a finger),
    // as the polls show it: each press is shown for at least one frame, its
    // release in a later one.
    struct PressTrack {
        int waiting = 0;     // presses not shown yet
        bool shown = false;  // held in the last poll
        void pressed() { waiting = std::min(waiting + 1, kMostWaitingPresses); }
        // Whether the next poll shows it held, given whether it is held now.
        bool next(bool held);
    };
    struct DirectionTrack {
        std::set<Source> holders;
        PressTrack track;
    };
    struct FingerTrack {
        PointerState state;  // as the last poll showed it; `held` as it is now
        PressTrack track;
        bool cancelled = false;  // let go without lifting: shown once so, then gone
    };
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    static constexpr int kUp = 2;
    static constexpr int kDown = 3;

    bool eventsStarted_ = false;
    bool controllersStarted_ = false;
    std::string error_;
    std::map<int, _SDL_GameController*> controllers_;  // by instance id
    std::map<std::string, ButtonTrack, std::less<>> buttons_;
    std::map<Source, Direction> directions_;  // what each source holds
    DirectionTrack directionTracks_[4];
    std::function<Vec2(Vec2)> toCanvas_;
    std::function<Vec2()> windowSize_;
    int fullscreenToggles_ = 0;
    bool quitSincePoll_ = false;
    bool focusLostSincePoll_ = false;
    PointerState pointer_;  // `held` as it is now
    PressTrack pointerTrack_;
    InputDevice lastDevice_ = InputDevice::Keys;
    long long activeFinger_ = -1;
    bool fingerActive_ = false;
    // The fingers besides the one that points, by SDL's finger id.
    std::map<long long, FingerTrack> otherFingers_;
};

}  // namespace engine
