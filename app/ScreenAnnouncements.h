#pragma once
// What a screen reader says about a change on screen, worked out from the description before
// and after it: a shifted row or column, a word found or lost, a level begun or complete, a
// panel opening, a hint.
#include <string>
#include <vector>

#include "platform/engine/ScreenDescription.h"

namespace wordloop {

std::vector<std::string> AnnounceChange(const engine::ScreenDescription& before,
                                        const engine::ScreenDescription& after);

}  // namespace wordloop
