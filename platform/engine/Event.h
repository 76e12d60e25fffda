#pragma once
// An ordered list of subscribers, each called once per raise, in subscription order. Used for
// the toolkit's button clicks and slider changes and for the game's own events alike.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // The token unsubscribes this handler again.
    Token Subscribe(Handler handler) {
        const Token token = next_++;
        subscribers_.emplace_back(token, std::move(handler));
        return token;
    }
    void Unsubscribe(Token token) {
        std::erase_if(subscribers_, [token](const auto& s) { return s.first == token; });
    }
    void Clear() { subscribers_.clear(); }

    void Raise(Args... args) const {
        // A copy: a subscriber may unsubscribe (itself or others) or subscribe while we call.
        const auto calling = subscribers_;
        for (const auto& s : calling) {
            if (s.second) {
                s.second(args...);
            }
        }
    }
    std::size_t subscriberCount() const { return subscribers_.size(); }

  private:
    std::vector<std::pair<Token, Handler>> subscribers_;
    Token next_ = 1;
};

}  // namespace engine
