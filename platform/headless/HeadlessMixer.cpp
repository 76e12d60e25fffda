/*
 * Records every sound call instead of playing it. Play and PlayOnce both go through Record, which
 * feeds the window of plays, the counts and the one-shots waiting to be taken, while volumes and
 * main voices are kept by source number.
 */
#include "platform/headless/HeadlessMixer.h"

#include <cstddef>
#include <utility>

namespace engine {

namespace {
std::string NameOf(const SoundRef& clip) {
    return clip != nullptr ? clip->name : std::string();
}

// Appends to a window of at most twice `kept` items, dropping the older half when it is full
// (so the cost per item stays constant).
template <class T>
void PushKept(std::vector<T>& window, T item, std::size_t kept) {
    // With `kept` at 512, the push that finds 1024 items first erases the oldest 512 and leaves
    // 513.
    if (window.size() >= 2 * kept) {
        window.erase(window.begin(), window.end() - static_cast<std::ptrdiff_t>(kept));
    }
    window.push_back(std::move(item));
}

}  // namespace

void HeadlessMixer::Record(const PlayRecord& record) {
    PushKept(plays_, record, kKeptPlays);
    ++playCounts_[record.clip];
    if (record.oneShot) {
        // Unlike the window of plays, this list drops a single name at a time, so it never exceeds
        // kKeptPlays.
        if (oneShots_.size() >= kKeptPlays) {
            oneShots_.erase(oneShots_.begin());
        }
        oneShots_.push_back(record.clip);
    }
}

// A one-shot leaves the source's main voice as it was but does replace the source's current
// volume.
void HeadlessMixer::PlayOnce(uint32_t source, const SoundRef& clip, float volume) {
    Record({source, NameOf(clip), volume, true, false});
    volumes_[source] = volume;
}

void HeadlessMixer::Play(uint32_t source, const SoundRef& clip, float volume, bool loop) {
    const PlayRecord r{source, NameOf(clip), volume, false, loop};
    Record(r);
    mainVoices_[source] = r;
    volumes_[source] = volume;
}

// The volume stays, so VolumeOf still answers for a stopped source; only Release and Clear forget
// it.
void HeadlessMixer::Stop(uint32_t source) {
    mainVoices_.erase(source);
}

void HeadlessMixer::SetVolume(uint32_t source, float volume) {
    volumes_[source] = volume;
    // The running voice follows the change, while its entry in plays_ keeps the volume it started
    // with.
    if (const auto it = mainVoices_.find(source); it != mainVoices_.end()) {
        it->second.volume = volume;
    }
}

void HeadlessMixer::Release(uint32_t source) {
    mainVoices_.erase(source);
    volumes_.erase(source);
    PushKept(released_, source, kKeptPlays);
}

std::vector<std::string> HeadlessMixer::TakeOneShots() {
    std::vector<std::string> taken;
    taken.swap(oneShots_);
    return taken;
}

int HeadlessMixer::PlayCount(const std::string& clip) const {
    const auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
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
    oneShots_.clear();
    playCounts_.clear();
    volumes_.clear();
    mainVoices_.clear();
    released_.clear();
}

}  // namespace engine
