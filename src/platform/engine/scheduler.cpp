/*
 * Runs a scene's delayed calls and its coroutine routines. invoke() queues calls that runDue()
 * makes in order of time; start() runs a routine up to its first wait and leaves it for
 * resumeRoutines() to continue in the matching phase. Cancelling and stopping mark the records,
 * and an owner's life token lets runDue() and ready() pass over what a dead component left behind.
 * runDue() erases the finished calls, while sweep() moves ended routines out and recycles their
 * records. A nonzero depth_ makes start() and the stop functions leave that sweep to the outer
 * run.
 */
#include "platform/engine/scheduler.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/time.hpp"
#include "platform/storage/log.hpp"

namespace engine {

namespace detail {
std::uint64_t currentWaitSerial();
}

namespace {
// An empty token counts as alive: it marks a call or routine without an owner, which no
// component's death should end.
bool ownerAlive(const std::shared_ptr<const LifeToken>& life) {
    return !life || life->alive;
}
}  // namespace

Scheduler::~Scheduler() {
    // Routine frames may hold subscriptions or references; drop them before the calls.
    routines_.clear();
    calls_.clear();
}

void Scheduler::invoke(Component* owner, std::string name, double due, std::function<void()> fn) {
    // A full list of n calls gets room for at least 2n + 16: 16 at the first call, then 48 when
    // those are used up.
    if (calls_.size() == calls_.capacity()) {
        // Room ahead of need: the working lists of a frame's run grow with it.
        calls_.reserve(calls_.size() * 2 + 16);
        due_.reserve(calls_.capacity());
        dueSeqs_.reserve(calls_.capacity());
    }
    std::shared_ptr<const LifeToken> life;
    if (owner != nullptr) {
        life = owner->lifeToken();
    }
    calls_.push_back(Call{owner, std::move(life), std::move(name), due, nextSeq_++, std::move(fn)});
}

// The call is only marked, so positions in calls_ hold until runDue() erases it. A due call
// cancelled by an earlier one of the same run is skipped when its turn comes. A null owner matches
// the scene's own calls.
void Scheduler::cancelInvoke(const Component* owner, std::string_view name) {
    for (Call& c : calls_) {
        if (c.owner == owner && c.name == name) {
            c.cancelled = true;
        }
    }
}

void Scheduler::cancelAllInvokes(const Component* owner) {
    for (Call& c : calls_) {
        if (c.owner == owner) {
            c.cancelled = true;
        }
    }
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && c.name == name;
    });
}

std::size_t Scheduler::pendingCallCount() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

RoutineId Scheduler::start(Component* owner, std::string name, Routine routine) {
    // 0 means that nothing was started; real ids begin at 1.
    if (!routine.valid() || routine.done()) {
        return 0;
    }
    if (spareEntries_.empty()) {
        // A few at a time: a burst of routines in play finds records ready.
        constexpr int kMadeAtOnce = 16;
        // With no spares left, every record is in routines_, so this total covers them all: 20
        // running routines give 36. sweep() can then move any number of them to the spares without
        // growing that list.
        const std::size_t records = routines_.size() + kMadeAtOnce;
        routines_.reserve(records);
        order_.reserve(records);
        spareEntries_.reserve(records);
        for (int i = 0; i < kMadeAtOnce; ++i) {
            spareEntries_.push_back(std::make_unique<Entry>());
        }
    }
    std::unique_ptr<Entry> entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    entry->id = nextId_++;
    entry->owner = owner;
    if (owner != nullptr) {
        entry->life = owner->lifeToken();
    }
    entry->name = std::move(name);
    entry->routine = std::move(routine);
    Entry& e = *entry;
    routines_.push_back(std::move(entry));
    RoutineId id = e.id;
    // Runs at once up to its first wait.
    resume(e);
    if (depth_ == 0) {
        sweep();
    }
    // The routine may already have ended during its first run; running() tells whether it is still
    // going.
    return id;
}

// A routine that stops itself runs on to its next wait and is then never resumed, as ready()
// refuses stopped entries. An unknown id marks nothing.
void Scheduler::stop(RoutineId id) {
    for (auto& e : routines_) {
        if (e->id == id) {
            e->stopped = true;
        }
    }
    if (depth_ == 0) {
        sweep();
    }
}

void Scheduler::stopNamed(const Component* owner, std::string_view name) {
    for (auto& e : routines_) {
        if (e->owner == owner && e->name == name) {
            e->stopped = true;
        }
    }
    if (depth_ == 0) {
        sweep();
    }
}

void Scheduler::stopAll(const Component* owner) {
    for (auto& e : routines_) {
        if (e->owner == owner) {
            e->stopped = true;
        }
    }
    if (depth_ == 0) {
        sweep();
    }
}

bool Scheduler::running(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& e) {
        return e->id == id && !e->stopped && !e->routine.done();
    });
}

std::size_t Scheduler::runningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const auto& e) { return !e->stopped && !e->routine.done(); }));
}

// Owners are compared by address and not dereferenced. The withdrawn calls stay in calls_ until
// the next runDue(), which skips them before it looks at their owner.
void Scheduler::forget(const Component* owner) {
    cancelAllInvokes(owner);
    stopAll(owner);
}

void Scheduler::runDue() {
    ++depth_;
    const double now = Time::time();
    // Calls due now, in the order of their due time, then of scheduling. Calls
    // scheduled while these run wait for a later frame.
    std::vector<std::size_t>& due = due_;
    due.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (!calls_[i].cancelled && calls_[i].due <= now) {
            due.push_back(i);
        }
    }
    // std::sort does not keep equal elements in order, so seq breaks ties: calls due at 2.0, 1.5
    // and 2.0 with seq 0, 1 and 2 run as 1, 0, 2.
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (calls_[a].due != calls_[b].due) {
            return calls_[a].due < calls_[b].due;
        }
        return calls_[a].seq < calls_[b].seq;
    });
    std::vector<std::uint64_t>& seqs = dueSeqs_;
    seqs.clear();
    for (std::size_t i : due) {
        seqs.push_back(calls_[i].seq);
    }
    for (std::uint64_t seq : seqs) {
        // The vector may have grown meanwhile: find the call again by its number.
        auto it =
            std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq == seq; });
        if (it == calls_.end() || it->cancelled) {
            continue;
        }
        // Marked before it runs, so isInvoking() no longer counts it from inside the call, which
        // may schedule itself again under the same name.
        it->cancelled = true;  // runs once
        // The token is tested first because the owner pointer may be read only while its component
        // still exists. destroyed() then rules out an owner that exists but is already marked as
        // destroyed.
        if (!ownerAlive(it->life) || (it->owner != nullptr && it->owner->destroyed())) {
            continue;
        }
        std::function<void()> fn = std::move(it->fn);
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::error(std::string("delayed call '") + it->name + "' failed: " + ex.what());
        }
    }
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
        calls_.end());
    // Routines come after the calls, so a condition waited on sees what this frame's calls have
    // changed.
    resumeRoutines(Phase::AfterUpdate);
    --depth_;
    sweep();
}

void Scheduler::runEndOfFrame() {
    ++depth_;
    resumeRoutines(Phase::EndOfFrame);
    --depth_;
    sweep();
}

bool Scheduler::ready(const Entry& e, Phase phase, std::uint64_t phaseSerial) const {
    // These tests come before the wait is looked at, so the until condition of a stopped routine
    // or a dead owner is not called.
    if (e.stopped || e.routine.done() || !ownerAlive(e.life)) {
        return false;
    }
    Routine::Handle leaf = e.routine.leaf();
    const RoutineWait& w = leaf.promise().wait;
    // With a phaseSerial of 40, a wait numbered 39 may end in this phase, while one numbered 40
    // has to wait for a later one.
    if (w.serial >= phaseSerial) {
        return false;  // began waiting during this very phase
    }
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return false;
        case RoutineWait::Kind::Seconds:
            return phase == Phase::AfterUpdate && Time::time() >= w.due;
        case RoutineWait::Kind::NextFrame:
            // Strictly greater: a wait recorded at frame 10 ends at frame 11 at the earliest.
            return phase == Phase::AfterUpdate && Time::frameCount() > w.frame;
        case RoutineWait::Kind::Until:
            return phase == Phase::AfterUpdate && w.until && w.until();
        case RoutineWait::Kind::EndOfFrame:
            return phase == Phase::EndOfFrame;
    }
    return false;
}

void Scheduler::resumeRoutines(Phase phase) {
    const std::uint64_t phaseSerial = detail::currentWaitSerial();
    std::vector<RoutineId>& order = order_;
    order.clear();
    // Ids are listed in order of starting, since start() appends and sweep() keeps the order.
    for (const auto& e : routines_) {
        order.push_back(e->id);
    }
    for (RoutineId id : order) {
        auto it = std::find_if(routines_.begin(), routines_.end(),
                               [&](const auto& e) { return e->id == id; });
        if (it == routines_.end()) {
            continue;
        }
        Entry& e = **it;
        if (ready(e, phase, phaseSerial)) {
            resume(e);
        }
    }
}

void Scheduler::resume(Entry& e) {
    Routine::Handle leaf = e.routine.leaf();
    // The old wait is cleared before resuming; ready() treats None as never ready, so a finished
    // wait cannot count a second time.
    leaf.promise().wait.kind = RoutineWait::Kind::None;
    // Keeps sweep() from taking this entry, and so from destroying the coroutine frame, while its
    // code is still running.
    e.resuming = true;
    ++depth_;
    leaf.resume();
    --depth_;
    e.resuming = false;
    Routine::Handle root = e.routine.handle();
    // The leaf is what was resumed, but the end and the error of the whole routine are read from
    // the root. The error is logged here and not passed on, so the other routines still get their
    // turn.
    if (root.done() && root.promise().error) {
        try {
            std::rethrow_exception(root.promise().error);
        } catch (const std::exception& ex) {
            Log::error(std::string("routine '") + e.name + "' failed: " + ex.what());
        } catch (...) {
            Log::error(std::string("routine '") + e.name + "' failed");
        }
        root.promise().error = nullptr;
    }
}

void Scheduler::sweep() {
    // The records of ended routines go to the spares, the others keep their order.
    const std::size_t firstSpare = spareEntries_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        const Entry& e = *routines_[i];
        if (!e.resuming && (e.stopped || e.routine.done() || !ownerAlive(e.life))) {
            spareEntries_.push_back(std::move(routines_[i]));
        } else {
            // Survivors close the gaps: if B ends among A, B, C and D, C moves to slot 1 and D to
            // slot 2, and the resize to 3 drops only an emptied pointer.
            if (kept != i) {
                routines_[kept] = std::move(routines_[i]);
            }
            ++kept;
        }
    }
    routines_.resize(kept);
    // Only now the frames go: what they hold may stop other routines meanwhile.
    for (std::size_t i = firstSpare; i < spareEntries_.size(); ++i) {
        Entry& e = *spareEntries_[i];
        e.routine = Routine();
        // start() sets life only for a non-null owner and does not touch stopped, so values left
        // here would pass to the next routine given this record and could end it at once.
        e.life.reset();
        e.owner = nullptr;
        e.stopped = false;
    }
}

}  // namespace engine
