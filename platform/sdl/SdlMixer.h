#pragma once
// The engine's mixer on SDL's own audio device: the device's callback renders a VoiceMixer;
// calls from the game and the callback take turns on one lock. The device opens when asked
// (after the first frame is up), on a helper thread, so starting audio never delays the window
// or a frame; what plays before that waits in the mixer and starts with the device. Without a
// device the game runs silently (one log line), SDL's audio is shut again at once (it would
// only keep a thread looking for devices, waking the process and holding up its exit), and the
// mixer only keeps its bookkeeping.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/sdl/VoiceMixer.h"

struct SDL_Thread;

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

    // Starts SDL's audio and opens the default output device, in the background; silent when
    // either fails. Once.
    void Open();
    // Waits for the opening to finish (tests; the destructor).
    void FinishOpening();
    bool audible() const { return device_ != 0; }
    // Names of the one-shot clips played since the previous call (for automation).
    std::vector<std::string> TakeOneShots();

  private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    void OpenDevice();  // on the helper thread

    bool opened_ = false;
    std::atomic<bool> silent_ = false;  // no device could be opened: nothing to mix
    std::atomic<uint32_t> device_ = 0;
    // An SDL thread, not a std::thread: SDL frees what it keeps for a thread (its error
    // message) only when the thread is one of its own.
    SDL_Thread* opener_ = nullptr;  // joined by FinishOpening
    std::mutex lock_;               // voices_, between the game and the device's callback
    VoiceMixer voices_;
    std::vector<std::string> oneShots_;
};

}  // namespace engine::sdl
