#pragma once
// A mixer that plays nothing and remembers everything: what each source played, at which
// volume, and each source's current volume.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"

namespace engine {

class HeadlessMixer : public Mixer {
  public:
    struct PlayRecord {
        uint32_t source = 0;
        std::string clip;  // the clip's name
        float volume = 0.0f;
        bool oneShot = false;
        bool loop = false;
    };

    void PlayOnce(uint32_t source, const SoundRef& clip, float volume) override;
    void Play(uint32_t source, const SoundRef& clip, float volume, bool loop) override;
    void Stop(uint32_t source) override;
    void SetVolume(uint32_t source, float volume) override;
    void Release(uint32_t source) override;

    // Every play, in order.
    const std::vector<PlayRecord>& plays() const { return plays_; }
    // How often a clip of this name was played (one-shot or main voice).
    int PlayCount(const std::string& clip) const;
    // The source's current volume; nullopt for a source never heard of or released.
    std::optional<float> VolumeOf(uint32_t source) const;
    // The source's main voice while it plays (started and neither stopped nor released).
    std::optional<PlayRecord> MainVoiceOf(uint32_t source) const;
    const std::vector<uint32_t>& released() const { return released_; }
    void Clear();

  private:
    std::vector<PlayRecord> plays_;
    std::map<uint32_t, float> volumes_;
    std::map<uint32_t, PlayRecord> mainVoices_;
    std::vector<uint32_t> released_;
};

}  // namespace engine
