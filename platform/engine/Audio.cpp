#include "platform/engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace engine {

namespace {

uint32_t nextSourceId = 0;

Mixer* RunningMixer() {
    return Engine::Exists() ? &Engine::Get().frontEnd().mixer() : nullptr;
}

float SaneVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void AudioSource::OnCreated() {
    id_ = ++nextSourceId;
    if (Mixer* m = RunningMixer()) {
        m->SetVolume(id_, volume_);
    }
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDestroyed() {
    if (Mixer* m = RunningMixer(); m != nullptr && id_ != 0) {
        m->Release(id_);
    }
    playing_ = false;
}

void AudioSource::SetVolume(float v) {
    volume_ = SaneVolume(v);
    if (Mixer* m = RunningMixer(); m != nullptr && id_ != 0) {
        m->SetVolume(id_, volume_);
    }
}

void AudioSource::PlayOneShot(const AudioClipRef& c) {
    if (Mixer* m = RunningMixer(); m != nullptr && id_ != 0 && c != nullptr) {
        m->PlayOneShot(id_, c, volume_);
    }
}

void AudioSource::Play() {
    if (clip == nullptr) {
        return;
    }
    playing_ = true;
    if (Mixer* m = RunningMixer(); m != nullptr && id_ != 0) {
        m->Play(id_, clip, volume_, loop);
    }
}

void AudioSource::Stop() {
    playing_ = false;
    if (Mixer* m = RunningMixer(); m != nullptr && id_ != 0) {
        m->Stop(id_);
    }
}

}  // namespace engine
