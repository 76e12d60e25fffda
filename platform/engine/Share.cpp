/*
 * Holds the target and the log in one function-local static built at first use; Text records
 * before it calls the target, so a text whose sharing throws is still logged.
 */
#include "platform/engine/Share.h"

#include <utility>

namespace engine {
namespace {

struct ShareState {
    std::unique_ptr<ShareTarget> target;
    std::vector<std::string> sent;
};

ShareState& State() {
    static ShareState state;
    return state;
}

}  // namespace

void Share::SetTarget(std::unique_ptr<ShareTarget> target) {
    State().target = std::move(target);
}

void Share::Text(const std::string& text) {
    State().sent.push_back(text);
    if (State().target != nullptr) {
        State().target->Share(text);
    }
}

const std::vector<std::string>& Share::sent() {
    return State().sent;
}

}  // namespace engine
