#pragma once
// The engine's mixer on the Web Audio API: one gain node per source, one-shots and the looping
// main voice playing through it. Sound starts with the player's first touch (the page resumes
// the audio context then); until then voices are queued silently by the browser.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Audio.h"

namespace engine::web {

class WebMixer : public Mixer {
  public:
    // Names of one-shot clips kept for TakeOneShots; older ones are dropped past this many,
    // so a page nobody inspects does not grow.
    static constexpr std::size_t kMaxRecordedOneShots = 256;

    void PlayOnce(uint32_t source, const SoundRef& clip, float volume) override;
    void Play(uint32_t source, const SoundRef& clip, float volume, bool loop) override;
    void Stop(uint32_t source) override;
    void SetVolume(uint32_t source, float volume) override;
    void Release(uint32_t source) override;

    // The one-shot clips requested since the previous call, by name, oldest first.
    std::vector<std::string> TakeOneShots();

  private:
    // The page's id of the clip, uploading its samples the first time.
    int ClipId(const SoundRef& clip);

    // Held so that no clip's address is reused while the page knows it by that address.
    std::unordered_map<const Sound*, std::pair<int, SoundRef>> clips_;
    std::vector<std::string> oneShots_;
};

}  // namespace engine::web
