// An ordered list of subscriber callbacks. Subscribing appends, unsubscribing
// removes that callback, raising calls every subscriber synchronously in
// subscription order. Subscribing or unsubscribing from inside a callback is
// safe: a raise walks the list as it stood when the raise began, and skips a
// subscriber that was removed meanwhile (so a removed object is never called).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SubscriberSlot {
    bool alive = true;
};

// What a Subscription needs to remove itself from its event.
class EventBase {
  public:
    virtual ~EventBase() = default;
    virtual void remove(const std::shared_ptr<SubscriberSlot>& slot) = 0;
};
}  // namespace detail

// Owning token of one subscription: unsubscribes when reset or destroyed.
// Safe to outlive the event it came from.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventBase> event,
                 std::shared_ptr<detail::SubscriberSlot> slot)
        : event_(std::move(event)), slot_(std::move(slot)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept { *this = std::move(o); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            event_ = std::move(o.event_);
            slot_ = std::move(o.slot_);
        }
        return *this;
    }
    ~Subscription() { reset(); }

    // Unsubscribes the callback. Calling it again does nothing.
    void reset() {
        if (!slot_) {
            return;
        }
        slot_->alive = false;
        if (auto ev = event_.lock()) {
            ev->remove(slot_);
        }
        slot_.reset();
        event_.reset();
    }
    bool active() const { return slot_ && slot_->alive; }

  private:
    std::weak_ptr<detail::EventBase> event_;
    std::shared_ptr<detail::SubscriberSlot> slot_;
};

template <class... Args>
class Event {
  public:
    using Callback = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription subscribe(Callback callback) {
        auto slot = std::make_shared<detail::SubscriberSlot>();
        auto next = std::make_shared<List>(*state_->list);
        next->push_back(Entry{slot, std::move(callback)});
        state_->list = std::move(next);
        return Subscription(state_, slot);
    }

    // Calls every subscriber in subscription order; nothing without subscribers.
    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = state_->list;
        for (const Entry& e : *snapshot) {
            if (e.slot->alive) {
                e.callback(args...);
            }
        }
    }

    std::size_t subscriberCount() const { return state_->list->size(); }

  private:
    struct Entry {
        std::shared_ptr<detail::SubscriberSlot> slot;
        Callback callback;
    };
    using List = std::vector<Entry>;

    struct State : detail::EventBase {
        std::shared_ptr<const List> list = std::make_shared<List>();
        void remove(const std::shared_ptr<detail::SubscriberSlot>& slot) override {
            auto next = std::make_shared<List>();
            next->reserve(list->size());
            for (const Entry& e : *list) {
                if (e.slot != slot) {
                    next->push_back(e);
                }
            }
            list = std::move(next);
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace engine
