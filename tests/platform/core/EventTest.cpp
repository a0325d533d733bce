/*
 * Checks the order in which an event calls its handlers, the ways to remove them, and what may
 * happen to the event while it is being raised. Handlers write to a local log or counter, and the
 * exact contents show which ran and when. The hardest cases change, clear, raise again or destroy
 * the event from inside one of its own handlers. Handlers capture locals by reference, so the
 * locals have to outlive each raise.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

// OnOther stores the negated value, so Seen tells which of the two methods was called. OnConst
// covers pointers to const methods and has to cast const away to count.
struct Listener {
    std::vector<int> Seen;
    int ConstCalls = 0;
    void OnValue(int v) { Seen.push_back(v); }
    void OnOther(int v) { Seen.push_back(-v); }
    void OnConst(int) const { ++const_cast<Listener*>(this)->ConstCalls; }
};

TEST(Event, RaisesEveryHandlerInAddOrder) {
    Event<int> e;
    std::vector<std::string> log;
    EXPECT_FALSE(e.HasSubscribers());
    e.Add([&](int v) { log.push_back("a" + std::to_string(v)); });
    e.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
    EXPECT_TRUE(e.HasSubscribers());
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(Event, RemoveByIdAndByMethod) {
    Event<int> e;
    Listener l;
    Listener other;
    int lambdaCalls = 0;
    EventId id = e.Add([&](int) { ++lambdaCalls; });
    e.Add(&l, &Listener::OnValue);
    e.Add(&l, &Listener::OnValue);
    e.Add(&l, &Listener::OnOther);
    e.Add(&other, &Listener::OnValue);
    e.Add(&l, &Listener::OnConst);

    // OnValue was added twice for this listener, so one subscription is left and the next raise
    // still delivers 3, followed by -3 from OnOther.
    EXPECT_TRUE(e.Remove(&l, &Listener::OnValue)) << "removes only the first match";
    e.Invoke(3);
    EXPECT_EQ(l.Seen, (std::vector<int>{3, -3}));
    EXPECT_EQ(other.Seen, (std::vector<int>{3}));
    EXPECT_EQ(l.ConstCalls, 1);
    EXPECT_EQ(lambdaCalls, 1);

    EXPECT_TRUE(e.Remove(id));
    EXPECT_FALSE(e.Remove(id));
    // 0 is the id that Add returns for a refused handler, so it never matches a subscription.
    EXPECT_FALSE(e.Remove(EventId{0}));
    EXPECT_FALSE(e.Remove(&other, &Listener::OnOther)) << "same object, other method: no match";
    EXPECT_TRUE(e.Remove(&l, &Listener::OnConst));
    e.Invoke(4);
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(l.Seen, (std::vector<int>{3, -3, 4, -4}));
    EXPECT_EQ(l.ConstCalls, 1);
}

// Each event holds just its first handler. If ids were counted per event they would be equal here,
// and b would wrongly remove its own.
TEST(Event, IdsFromAnotherEventRemoveNothing) {
    Event<> a;
    Event<> b;
    int calls = 0;
    EventId fromA = a.Add([&] { ++calls; });
    b.Add([&] { ++calls; });
    EXPECT_FALSE(b.Remove(fromA));
    b.Invoke();
    EXPECT_EQ(calls, 1);
}

// A removal takes effect at once, so "later" never runs, while an added handler waits for the next
// raise. The second raise therefore logs "remover" once and the 64 handlers from the first raise;
// the 64 added during it wait again.
TEST(Event, HandlersMayChangeTheListWhileItIsRaised) {
    Event<> e;
    std::vector<std::string> log;
    EventId self = 0;
    EventId later = 0;
    self = e.Add([&] {
        log.push_back("self");
        e.Remove(self);  // its own std::function must survive until it returns
        log.push_back("self-after-remove");
    });
    e.Add([&] {
        log.push_back("remover");
        e.Remove(later);
        // Many additions grow the list while handlers run.
        for (int i = 0; i < 64; ++i) e.Add([&] { log.push_back("added"); });
    });
    later = e.Add([&] { log.push_back("later"); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "self-after-remove", "remover"}));
    log.clear();
    e.Invoke();
    EXPECT_EQ(log.size(), 1u + 64u);
    EXPECT_EQ(log.front(), "remover");
}

// Clear applies to the raise in progress too: the second handler is skipped, and the next raise
// finds nothing.
TEST(Event, ClearDuringARaiseStopsTheRest) {
    Event<int> e;
    int calls = 0;
    e.Add([&](int) {
        ++calls;
        e.Clear();
        EXPECT_FALSE(e.HasSubscribers());
    });
    e.Add([&](int) { ++calls; });
    e.Invoke(0);
    EXPECT_EQ(calls, 1);
    e.Invoke(0);
    EXPECT_EQ(calls, 1);
}

TEST(Event, ClearRemovesEverySubscriptionOutsideARaise) {
    Event<int> e;
    int calls = 0;
    for (int i = 0; i < 5; ++i) e.Add([&](int) { ++calls; });
    e.Clear();
    EXPECT_FALSE(e.HasSubscribers());
    EXPECT_EQ(e.Count(), 0u);
    e.Invoke(1);
    EXPECT_EQ(calls, 0);
    e.Add([&](int) { ++calls; });
    e.Invoke(1);
    EXPECT_EQ(calls, 1);
}

// The outer raise logs 0, the nested one logs 1 and 11, and the outer one then goes on with 10.
// Removing the first handler in between must not make the outer raise skip the second.
TEST(Event, NestedRaisesWork) {
    Event<int> e;
    std::vector<int> log;
    EventId first = 0;
    first = e.Add([&](int depth) {
        log.push_back(depth);
        if (depth == 0) {
            e.Invoke(1);
            e.Remove(first);
        }
    });
    e.Add([&](int depth) { log.push_back(10 + depth); });
    e.Invoke(0);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 11, 10}));
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<int>{12}));
}

// The nested raise logs 1 and 11, and then its second handler destroys the event. Neither raise
// may touch the event after that, so 21, 10 and 20 never appear.
TEST(Event, HandlerMayDestroyTheEventItIsCalledFrom) {
    auto owned = std::make_unique<Event<int>>();
    std::vector<int> log;
    owned->Add([&](int v) {
        log.push_back(v);
        if (v == 0) (*owned).Invoke(1);  // a nested raise is cut short too
    });
    owned->Add([&](int v) {
        log.push_back(10 + v);
        owned.reset();
    });
    owned->Add([&](int v) { log.push_back(20 + v); });
    owned->Invoke(0);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 11}));
}

// Both handlers must get the caller's own string; with a copy for each, the text would stay empty.
TEST(Event, ReferenceArgumentsReachTheHandlers) {
    Event<std::string&> e;
    e.Add([](std::string& s) { s += "a"; });
    e.Add([](std::string& s) { s += "b"; });
    std::string text;
    e.Invoke(text);
    EXPECT_EQ(text, "ab");
}

// An empty function and a null object both give id 0 and leave no subscription, so raising the
// event afterwards calls nothing.
TEST(Event, EmptyHandlersAreRefused) {
    Event<> e;
    EXPECT_EQ(e.Add(std::function<void()>()), 0u);
    Event<int> withArgs;
    EXPECT_EQ(withArgs.Add(static_cast<Listener*>(nullptr), &Listener::OnValue), 0u);
    EXPECT_FALSE(withArgs.HasSubscribers());
    EXPECT_FALSE(e.HasSubscribers());
    e.Invoke();
}

}  // namespace
}  // namespace qv
