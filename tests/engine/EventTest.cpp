/*
 * Pins down what an Event does when its handlers change the subscriptions while it is being
 * dispatched. Handlers write to a shared list of calls, and that list is compared after each
 * Invoke, so the tests show both who ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace engine {
namespace {

TEST(Event, HandlersMayUnsubscribeThemselvesOrOthersDuringDispatch) {
    struct Case {
        const char* what;
        // Which handler (0, 1, 2) the first handler removes during the first dispatch; -1 for none.
        int removedByFirst;
        std::vector<std::string> firstDispatch;
        std::vector<std::string> secondDispatch;
    };
    // A removal takes effect within the same dispatch: when a removes c, c is already skipped in
    // the first one. A handler that removes itself has already run, so it is missing only from the
    // second, and removing the next one does not make c be skipped.
    const Case cases[] = {
        {"nothing removed", -1, {"a", "b", "c"}, {"a", "b", "c"}},
        {"removes itself", 0, {"a", "b", "c"}, {"b", "c"}},
        {"removes a later one", 2, {"a", "b"}, {"a", "b"}},
        {"removes the next one", 1, {"a", "c"}, {"a", "c"}},
    };
    for (const Case& c : cases) {
        Event<int> event;
        std::vector<std::string> calls;
        SubscriptionId ids[3] = {};
        // Limits the removal to the first dispatch. In the second the id is already gone, and the
        // expectation that Unsubscribe succeeds would fail.
        bool removed = false;
        // Captures ids by reference because the later two are assigned only after this handler is
        // made; they are all set before the first Invoke.
        ids[0] = event.Subscribe([&](int) {
            calls.push_back("a");
            if (c.removedByFirst >= 0 && !removed) {
                removed = true;
                EXPECT_TRUE(event.Unsubscribe(ids[c.removedByFirst])) << c.what;
            }
        });
        ids[1] = event.Subscribe([&](int) { calls.push_back("b"); });
        ids[2] = event.Subscribe([&](int) { calls.push_back("c"); });
        event.Invoke(1);
        EXPECT_EQ(calls, c.firstDispatch) << c.what;
        calls.clear();
        event.Invoke(2);
        EXPECT_EQ(calls, c.secondDispatch) << c.what;
    }
}

TEST(Event, SubscribingDuringDispatchRunsFromTheNextDispatchAndClearStopsTheRest) {
    Event<> event;
    std::vector<std::string> calls;
    event.Subscribe([&] {
        calls.push_back("first");
        // The count is 2 only in the first dispatch. Adding a handler raises it to 3, so the
        // second dispatch adds no more.
        if (event.Count() == 2) event.Subscribe([&] { calls.push_back("added"); });
    });
    event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added"}));

    Event<> clearing;
    calls.clear();
    clearing.Subscribe([&] {
        calls.push_back("clears");
        // Clears the event from inside its own dispatch: the current handler finishes, and the one
        // after it no longer runs.
        clearing.Clear();
    });
    clearing.Subscribe([&] { calls.push_back("never"); });
    clearing.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clears"}));
    EXPECT_EQ(clearing.Count(), 0u);
    // An id that is not subscribed is reported by the return value, not by an error.
    EXPECT_FALSE(clearing.Unsubscribe(12345));
}

}  // namespace
}  // namespace engine
