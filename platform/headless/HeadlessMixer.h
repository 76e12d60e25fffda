#pragma once
// A mixer that plays nothing and remembers what each source played, at which volume, and each
// source's current volume. Only a window of the latest plays is kept, so a long headless run
// stays the same size however many sounds it plays.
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

    // The window: at least this many of the latest plays are kept, at most twice as many.
    static constexpr std::size_t kKeptPlays = 512;

    // The latest plays, in order (older ones drop out of the window).
    const std::vector<PlayRecord>& plays() const { return plays_; }
    // The one-shot clips played since the previous call, oldest first: at most kKeptPlays of
    // the latest, since a run that never asks must not grow.
    std::vector<std::string> TakeOneShots();
    // How often a clip of this name was played (one-shot or main voice), over the whole run.
    int PlayCount(const std::string& clip) const;
    // The source's current volume; nullopt for a source never heard of or released.
    std::optional<float> VolumeOf(uint32_t source) const;
    // The source's main voice while it plays (started and neither stopped nor released).
    std::optional<PlayRecord> MainVoiceOf(uint32_t source) const;
    // The latest released sources, in order (a window of the same size).
    const std::vector<uint32_t>& released() const { return released_; }
    void Clear();

  private:
    void Record(const PlayRecord& record);

    std::vector<PlayRecord> plays_;
    std::vector<std::string> oneShots_;  // not yet taken
    std::map<std::string, int> playCounts_;
    std::map<uint32_t, float> volumes_;
    std::map<uint32_t, PlayRecord> mainVoices_;
    std::vector<uint32_t> released_;
};

}  // namespace engine
