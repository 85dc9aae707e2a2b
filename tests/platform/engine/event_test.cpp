// Events: subscription order, and (un)subscribing from inside a raise.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/event.hpp"

namespace {

using engine::Event;
using engine::Subscription;

// Tests the order in which an event calls its subscribers, and what happens when subscriptions
// come and go, even in the middle of a raise. The handlers append numbers to a vector, so its
// contents show both who ran and in what order.
TEST(EventTest, RaisesSubscribersInSubscriptionOrderAndNothingWithoutThem) {
    Event<int> ev;
    ev.raise(1);  // nobody listens: nothing happens
    std::vector<int> seen;
    Subscription a = ev.subscribe([&](int v) { seen.push_back(v * 10 + 1); });
    Subscription b = ev.subscribe([&](int v) { seen.push_back(v * 10 + 2); });
    ev.raise(4);
    EXPECT_EQ(seen, (std::vector<int>{41, 42}));
    a.reset();
    ev.raise(5);
    EXPECT_EQ(seen, (std::vector<int>{41, 42, 52}));
    EXPECT_EQ(ev.subscriberCount(), 1u);
}

TEST(EventTest, UnsubscribingDuringARaiseSkipsTheRemovedSubscriber) {
    Event<> ev;
    std::vector<int> seen;
    // Declared before the first handler, which captures it by reference, but filled only
    // afterwards, so its own handler comes second in the order.
    Subscription second;
    Subscription first = ev.subscribe([&] {
        seen.push_back(1);
        second.reset();
    });
    second = ev.subscribe([&] { seen.push_back(2); });
    ev.raise();
    // The first handler now resets a subscription that is already gone, which must do no harm.
    ev.raise();
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));
}

TEST(EventTest, SubscribingDuringARaiseTakesEffectFromTheNextRaise) {
    Event<> ev;
    std::vector<int> seen;
    std::optional<Subscription> late;
    Subscription first = ev.subscribe([&] {
        seen.push_back(1);
        // Subscribes once only. The first raise adds 1 alone, the second adds 1 and then 2.
        if (!late) {
            late = ev.subscribe([&] { seen.push_back(2); });
        }
    });
    ev.raise();
    ev.raise();
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<int> ev;
        s = ev.subscribe([](int) {});
    }
    // The event was destroyed at the end of the block above, so this reset must not reach into it.
    s.reset();
    EXPECT_FALSE(s.active());
}

}  // namespace
