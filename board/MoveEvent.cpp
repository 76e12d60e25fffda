#include <algorithm>

#include "board/Mover.h"

namespace wordloop {

MoveEvent::Token MoveEvent::Subscribe(MoveEventDelegate d) {
    const Token token = next++;
    subscribers.emplace_back(token, std::move(d));
    return token;
}

void MoveEvent::Unsubscribe(Token token) {
    std::erase_if(subscribers, [token](const auto& s) { return s.first == token; });
}

void MoveEvent::Raise() const {
    // A copy: a subscriber may unsubscribe (itself or others) or subscribe while we call.
    const auto calling = subscribers;
    for (const auto& s : calling) {
        if (s.second) {
            s.second();
        }
    }
}

}  // namespace wordloop
