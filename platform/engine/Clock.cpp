/*
 * Reads the running engine's time counters, giving zero while no engine exists, so callers need no
 * check of their own.
 */
#include "platform/engine/Clock.h"

#include "platform/engine/EngineState.h"

namespace engine {

float Clock::frameSeconds() {
    return Engine::Exists() ? Engine::Get().impl_->frameSeconds : 0.0f;
}
double Clock::gameSeconds() {
    return Engine::Exists() ? Engine::Get().impl_->time : 0.0;
}
int64_t Clock::frameNumber() {
    return Engine::Exists() ? Engine::Get().impl_->frameNumber : 0;
}

}  // namespace engine
