#include "platform/headless/HeadlessMixer.h"

#include <algorithm>

namespace engine {

namespace {
std::string NameOf(const SoundRef& clip) {
    return clip != nullptr ? clip->name : std::string();
}
}  // namespace

void HeadlessMixer::PlayOnce(uint32_t source, const SoundRef& clip, float volume) {
    plays_.push_back({source, NameOf(clip), volume, true, false});
    volumes_[source] = volume;
}

void HeadlessMixer::Play(uint32_t source, const SoundRef& clip, float volume, bool loop) {
    const PlayRecord r{source, NameOf(clip), volume, false, loop};
    plays_.push_back(r);
    mainVoices_[source] = r;
    volumes_[source] = volume;
}

void HeadlessMixer::Stop(uint32_t source) {
    mainVoices_.erase(source);
}

void HeadlessMixer::SetVolume(uint32_t source, float volume) {
    volumes_[source] = volume;
    if (const auto it = mainVoices_.find(source); it != mainVoices_.end()) {
        it->second.volume = volume;
    }
}

void HeadlessMixer::Release(uint32_t source) {
    mainVoices_.erase(source);
    volumes_.erase(source);
    released_.push_back(source);
}

int HeadlessMixer::PlayCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [&](const PlayRecord& r) { return r.clip == clip; }));
}

std::optional<float> HeadlessMixer::VolumeOf(uint32_t source) const {
    const auto it = volumes_.find(source);
    return it == volumes_.end() ? std::nullopt : std::optional<float>(it->second);
}

std::optional<HeadlessMixer::PlayRecord> HeadlessMixer::MainVoiceOf(uint32_t source) const {
    const auto it = mainVoices_.find(source);
    return it == mainVoices_.end() ? std::nullopt : std::optional<PlayRecord>(it->second);
}

void HeadlessMixer::Clear() {
    plays_.clear();
    volumes_.clear();
    mainVoices_.clear();
    released_.clear();
}

}  // namespace engine
