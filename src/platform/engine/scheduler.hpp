// The delayed calls and routines of one scene. Calls and routines belong to
// a component (or to the scene itself, for timed destruction) and end with it.
// The frame resumes them at two points: after the frame's updates (calls
// whose game time has come, routines waiting for time, a frame or a
// condition) and after drawing (routines waiting for the end of the frame).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace engine {

class Component;

class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // A call of `owner` (may be null for the scene's own) due at game time `due`.
    void invoke(Component* owner, std::string name, double due, std::function<void()> fn);
    void cancelInvoke(const Component* owner, std::string_view name);
    void cancelAllInvokes(const Component* owner);
    bool isInvoking(const Component* owner, std::string_view name) const;
    std::size_t pendingCallCount() const;

    RoutineId start(Component* owner, std::string name, Routine routine);
    void stop(RoutineId id);
    void stopNamed(const Component* owner, std::string_view name);
    void stopAll(const Component* owner);
    bool running(RoutineId id) const;
    std::size_t runningRoutineCount() const;

    // Everything of `owner` ends: its calls are withdrawn and its routines stopped.
    void forget(const Component* owner);

    // After the frame's updates.
    void runDue();
    // After the frame has been drawn.
    void runEndOfFrame();

  private:
    struct Call {
        Component* owner;
        std::shared_ptr<const LifeToken> life;  // empty for the scene's own calls
        std::string name;
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Entry {
        RoutineId id;
        Component* owner;
        std::shared_ptr<const LifeToken> life;
        std::string name;
        Routine routine;
        bool stopped = false;
        bool resuming = false;
    };

    enum class Phase { AfterUpdate, EndOfFrame };
    void resumeRoutines(Phase phase);
    bool ready(const Entry& e, Phase phase, std::uint64_t phaseSerial) const;
    void resume(Entry& e);
    void sweep();

    std::vector<Call> calls_;
    std::vector<std::unique_ptr<Entry>> routines_;
    // Records of ended routines, ready for the next ones, and working lists
    // of the frame's runs: kept, so that running them allocates nothing once warm.
    std::vector<std::unique_ptr<Entry>> spareEntries_;
    std::vector<std::size_t> due_;
    std::vector<std::uint64_t> dueSeqs_;
    std::vector<RoutineId> order_;
    std::uint64_t nextSeq_ = 0;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // > 0 while calls or routines are being run
};

}  // namespace engine
