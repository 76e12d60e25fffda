/*
 * One function-local static gives shuffles and filler letters a single shared number sequence.
 */
#include "content/Util.h"

#include "rules/FillerBag.h"

namespace wordloop {

RandomSource& Util::Rnd() {
    static RandomSource rnd;
    return rnd;
}

std::string Util::GetRandLetter() {
    return rules::DrawFiller(Rnd());
}

}  // namespace wordloop
