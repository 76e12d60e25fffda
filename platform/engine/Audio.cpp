/*
 * Keeps each source's volume and playing flag on the engine side and passes changes on to the
 * front end's mixer while an engine exists. A source gets its number in OnCreated, which hands
 * over the stored volume before it starts any playback; calls made without a number or an engine
 * never reach the mixer.
 */
#include "platform/engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace engine {

namespace {

// Incremented before use, so the first source gets 1 and 0 stays free to mean "not created yet",
// which the id_ checks rely on.
uint32_t nextSourceId = 0;

Mixer* RunningMixer() {
    return Engine::Exists() ? &Engine::Get().frontEnd().mixer() : nullptr;
}

// The finite test comes first because std::clamp would hand a NaN back unchanged; +infinity gives
// 0 here, not 1.
float SaneVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

std::vector<float> Sound::AllSamples() const {
    if (stream == nullptr) {
        return samples;
    }
    // A negative channel count is taken as 0, which leaves the buffer empty and skips the read.
    std::vector<float> all(streamFrames * static_cast<std::size_t>(std::max(channels, 0)));
    if (!all.empty()) {
        stream->Open()->Read(all.data(), streamFrames);
    }
    return all;
}

void SoundPlayer::OnCreated() {
    id_ = ++nextSourceId;
    if (Mixer* m = RunningMixer()) {
        m->SetVolume(id_, volume_);
    }
    if (playWhenCreated) {
        Play();
    }
}

void SoundPlayer::OnDestroyed() {
    if (Mixer* m = RunningMixer(); m != nullptr && id_ != 0) {
        m->Release(id_);
    }
    playing_ = false;
}

void SoundPlayer::SetVolume(float v) {
    volume_ = SaneVolume(v);
    if (Mixer* m = RunningMixer(); m != nullptr && id_ != 0) {
        m->SetVolume(id_, volume_);
    }
}

void SoundPlayer::PlayOnce(const SoundRef& c) {
    if (Mixer* m = RunningMixer(); m != nullptr && id_ != 0 && c != nullptr) {
        m->PlayOnce(id_, c, volume_);
    }
}

void SoundPlayer::Play() {
    if (clip == nullptr) {
        return;
    }
    playing_ = true;
    if (Mixer* m = RunningMixer(); m != nullptr && id_ != 0) {
        m->Play(id_, clip, volume_, loop);
    }
}

void SoundPlayer::Stop() {
    playing_ = false;
    if (Mixer* m = RunningMixer(); m != nullptr && id_ != 0) {
        m->Stop(id_);
    }
}

}  // namespace engine
