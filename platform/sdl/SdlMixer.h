#pragma once
// The engine's mixer on SDL's own audio device: the device's callback renders a VoiceMixer;
// calls from the game and the callback take turns on one lock. The device opens when asked
// (after the first frame is up), on a keeper thread, so starting audio never delays the window
// or a frame; what plays before that waits in the mixer and starts with the device. The device
// runs only while something can be heard: after a quiet spell the keeper closes it and shuts
// SDL's audio, so a still game with nothing audible (the music and sounds at 0, or the music
// at 0 between sounds) wakes nothing, and the next audible sound or volume opens it again.
// Without a device the game runs silently (one log line), SDL's audio is shut again at once (it
// would only keep a thread looking for devices, waking the process and holding up its exit),
// and the mixer only keeps its bookkeeping.
#include <atomic>
#include <condition_variable>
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
    // Silence this long closes the device: long enough that play, a sound every few seconds,
    // keeps it open, so only the first sound after a rest waits for it to open.
    static constexpr double kQuietSeconds = 2.0;

    explicit SdlMixer(double quietSeconds = kQuietSeconds);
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
    // Waits for the first opening to finish (tests; the destructor).
    void FinishOpening();
    // A device is open now.
    bool audible() const { return device_ != 0; }
    // Names of the one-shot clips played since the previous call (for automation).
    std::vector<std::string> TakeOneShots();

  private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Keep();         // the keeper thread: opens, closes after quiet, reopens, closes at the end
    bool OpenDevice();   // on the keeper thread; false when there is none to open
    void CloseDevice();  // on the keeper thread
    // After a call that may have made something audible (`heard`, as the voices said under the
    // same lock): the keeper opens a closed device.
    void NoteAudible(bool heard);

    const double quietSeconds_;
    bool opened_ = false;
    std::atomic<bool> silent_ = false;  // no device could be opened: nothing to mix
    std::atomic<uint32_t> device_ = 0;
    // An SDL thread, not a std::thread: SDL frees what it keeps for a thread (its error
    // message) only when the thread is one of its own.
    SDL_Thread* keeper_ = nullptr;  // joined by the destructor
    std::mutex lock_;               // voices_, between the game and the device's callback
    VoiceMixer voices_;
    bool heard_ = true;  // the callback's last render could be heard (audio thread only)
    std::vector<std::string> oneShots_;

    // Between the game, the callback and the keeper.
    std::mutex keeperLock_;
    std::condition_variable keeperWake_;
    bool firstOpenDone_ = false;
    bool audibleNews_ = false;  // the game made something audible
    bool quietNews_ = false;    // the callback rendered silence after sound
    bool quitting_ = false;
};

}  // namespace engine::sdl
