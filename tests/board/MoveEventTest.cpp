#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Mover.h"

namespace wordloop {
namespace {

TEST(MoveEventTest, RaisesInSubscriptionOrder) {
    MoveEvent event;
    event.Raise();  // nobody listening: nothing happens
    std::vector<std::string> log;
    event.Subscribe([&] { log.push_back("a"); });
    const auto b = event.Subscribe([&] { log.push_back("b"); });
    event.Subscribe([&] { log.push_back("c"); });
    event.Raise();
    event.Unsubscribe(b);
    event.Unsubscribe(12345);  // unknown: ignored
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
}

// A subscriber that unsubscribes itself while being called finishes its call safely; the raise
// under way still reaches everyone who was subscribed when it began.
TEST(MoveEventTest, SubscribersMayUnsubscribeWhileCalled) {
    MoveEvent event;
    std::vector<std::string> log;
    MoveEvent::Token self = 0;
    MoveEvent::Token later = 0;
    const std::string name = "self";
    self = event.Subscribe([&, name] {
        event.Unsubscribe(self);
        event.Unsubscribe(later);
        log.push_back(name);  // the callback's own capture is still alive
    });
    later = event.Subscribe([&] { log.push_back("later"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "later"}));
    EXPECT_EQ(event.subscriberCount(), 0u);
}

}  // namespace
}  // namespace wordloop
