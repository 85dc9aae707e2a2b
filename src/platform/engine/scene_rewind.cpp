#include "platform/engine/scene_rewind.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/engine/fast_forward.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_tape.hpp"

namespace engine {

namespace {

struct Kept {
    bool keeping = false;
    // Counts the runs kept: a request of one run is not carried out on the next.
    std::uint64_t run = 0;
    bool goingBack = false;
    int buildIndex = -1;
    Clock clock;
    InputFrame input;
    std::function<void()> restore;
    InputTape tape;
};

Kept& kept() {
    static Kept k;
    return k;
}

// Cleared however going back ends.
class GoingBack {
  public:
    GoingBack() { kept().goingBack = true; }
    ~GoingBack() { kept().goingBack = false; }
    GoingBack(const GoingBack&) = delete;
    GoingBack& operator=(const GoingBack&) = delete;
};

}  // namespace

void SceneRewind::sceneOpened(std::function<void()> restore) {
    Kept& k = kept();
    if (k.goingBack) {
        return;
    }
    Engine& e = Engine::instance();
    k.keeping = true;
    ++k.run;
    k.buildIndex = Scenes::activeBuildIndex();
    k.clock = e.clock();
    k.input = Input::frame();
    k.restore = std::move(restore);
    k.tape.start(kExpectedFrames);
    e.setTape(&k.tape);
}

void SceneRewind::stop() {
    Kept& k = kept();
    if (k.goingBack) {
        return;
    }
    k.keeping = false;
    ++k.run;
    k.restore = {};
    k.tape.start(0);
    Engine& e = Engine::instance();
    if (e.tape() == &k.tape) {
        e.setTape(nullptr);
    }
}

bool SceneRewind::keeping() {
    return kept().keeping;
}

std::int64_t SceneRewind::frame() {
    const Kept& k = kept();
    if (!k.keeping) {
        return 0;
    }
    // Played again, the run is at the frame being played, not at the tape's end.
    return k.goingBack ? FastForward::framesBegun() : k.tape.frameCount();
}

void SceneRewind::goBack(std::int64_t frame) {
    Kept& k = kept();
    if (!k.keeping || k.goingBack) {
        return;
    }
    frame = std::clamp<std::int64_t>(frame, 0, k.tape.frameCount());
    Engine& e = Engine::instance();
    GoingBack scope;
    // The old objects go while the state is still theirs, as at any scene change.
    e.scenes().closeActive();
    e.clock() = k.clock;
    Input::mutableFrame() = k.input;
    if (k.restore) {
        k.restore();
    }
    k.tape.truncate(frame);
    e.scenes().openNow(k.buildIndex);
    FastForward::run(e, k.tape, frame);
}

void SceneRewind::goBackAfterFrame(std::int64_t frame, std::function<void()> done) {
    const std::uint64_t run = kept().run;
    Engine::instance().afterFrame([run, frame, done = std::move(done)] {
        // Left or started again since: that run is gone.
        if (!keeping() || kept().run != run) {
            return;
        }
        goBack(frame);
        if (done) {
            done();
        }
    });
}

bool SceneRewind::goingBack() {
    return kept().goingBack;
}

const InputTape* SceneRewind::tape() {
    return kept().keeping ? &kept().tape : nullptr;
}

void SceneRewind::reset() {
    Kept& k = kept();
    k.keeping = false;
    k.goingBack = false;
    ++k.run;
    k.buildIndex = -1;
    k.restore = {};
    k.tape.start(0);
}

}  // namespace engine
