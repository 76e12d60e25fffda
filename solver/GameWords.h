#pragma once
// The game's own word lists as a pool for SampleLevels::PickWords. Only for targets that link
// wl_content.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Config.h"

namespace wordloop {

inline const std::vector<std::string>& GameWords(int32_t length) {
    switch (length) {
        case 3:
            return Config::len3List();
        case 4:
            return Config::len4List();
        case 5:
            return Config::len5List();
        case 6:
            return Config::len6List();
        case 7:
            return Config::len7List();
        case 8:
            return Config::len8List();
        default:
            throw std::out_of_range("GameWords: no word list for " + std::to_string(length) +
                                    " letters");
    }
}

}  // namespace wordloop
