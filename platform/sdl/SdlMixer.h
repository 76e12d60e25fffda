#pragma once
// The engine's mixer on SDL's own audio device: the device's callback renders a VoiceMixer;
// calls from the game lock the device around each change. The device opens when asked (after
// the first frame is up, so starting audio never delays the window); what plays before that
// waits in the mixer and starts with the device. Without a device the game runs silently (one
// log line) and the mixer only keeps its bookkeeping.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/sdl/VoiceMixer.h"

namespace engine::sdl {

class SdlMixer : public Mixer {
  public:
    static constexpr int kSampleRate = 44100;

    SdlMixer();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    void PlayOnce(uint32_t source, const SoundRef& clip, float volume) override;
    void Play(uint32_t source, const SoundRef& clip, float volume, bool loop) override;
    void Stop(uint32_t source) override;
    void SetVolume(uint32_t source, float volume) override;
    void Release(uint32_t source) override;

    // Starts SDL's audio and opens the default output device; silent when either fails. Once.
    void Open();
    bool audible() const { return device_ != 0; }
    // Names of the one-shot clips played since the previous call (for automation).
    std::vector<std::string> TakeOneShots();

  private:
    class Lock;
    static void Callback(void* self, uint8_t* stream, int bytes);

    bool opened_ = false;
    bool silent_ = false;  // no device could be opened: nothing to mix
    bool audioInit_ = false;
    uint32_t device_ = 0;
    VoiceMixer voices_;
    std::vector<std::string> oneShots_;
};

}  // namespace engine::sdl
