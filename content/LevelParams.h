#pragma once

#include <string>
#include <vector>

namespace wordloop {

// One level's description: its 1 to 6 target words in the order the labels show them.
// Made by Config::GetLevelParams and not changed afterwards.
struct LevelParams {
    std::vector<std::string> words;
};

}  // namespace wordloop
