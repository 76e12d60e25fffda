#pragma once
// What the controller's files share: the review prompt's levels and the checks that the scene
// assigned what the controller cannot run without (a clear error instead of a crash).
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/Animator.h"

namespace wordloop::main_content {

// The review prompt: information fetched while this level is set up, the flow launched when
// Next is pressed with the level already advanced to the following one.
inline constexpr int32_t kReviewPrefetchLevel = 13;
inline constexpr int32_t kReviewLaunchLevel = 14;

template <class T>
T& RequireAssigned(T* content, const char* field) {
    if (content == nullptr) {
        throw std::logic_error(std::string("the game scene assigned nothing to Main::") + field);
    }
    return *content;
}

// A panel the scene must have assigned to the controller.
inline engine::Panel& RequirePanel(engine::Panel* panel, const char* field) {
    if (panel == nullptr) {
        throw std::logic_error(std::string("the game scene assigned no panel to Main::") + field);
    }
    return *panel;
}

}  // namespace wordloop::main_content
