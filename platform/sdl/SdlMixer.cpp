#include "platform/sdl/SdlMixer.h"

#include <SDL.h>

#include <chrono>

#include "platform/engine/Log.h"
#include "platform/sdl/QuietSoundLibrary.h"

namespace engine::sdl {

namespace {
void LogSilent() {
    Log::Line("No audio device (" + std::string(SDL_GetError()) + "): the game runs silently.");
}
}  // namespace

SdlMixer::SdlMixer(double quietSeconds) : quietSeconds_(quietSeconds), voices_(kSampleRate) {}

void SdlMixer::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    keeper_ = SDL_CreateThread(
        [](void* self) {
            static_cast<SdlMixer*>(self)->Keep();
            return 0;
        },
        "wl-audio", this);
    if (keeper_ == nullptr) {
        // No thread to spare: open it here rather than stay silent; it then stays open.
        OpenDevice();
        const std::lock_guard k(keeperLock_);
        firstOpenDone_ = true;
    }
}

void SdlMixer::FinishOpening() {
    std::unique_lock k(keeperLock_);
    keeperWake_.wait(k, [this] { return firstOpenDone_ || !opened_; });
}

void SdlMixer::Keep() {
    const bool any = OpenDevice();
    std::unique_lock k(keeperLock_);
    firstOpenDone_ = true;
    keeperWake_.notify_all();
    if (!any) {
        return;  // silent for good: nothing to keep
    }
    const auto quiet = std::chrono::duration<double>(quietSeconds_);
    for (;;) {
        keeperWake_.wait(k, [this] {
            return quitting_ || (device_ != 0 && quietNews_) || (device_ == 0 && audibleNews_);
        });
        if (quitting_) {
            break;
        }
        if (device_ != 0) {
            quietNews_ = false;
            audibleNews_ = false;
            if (keeperWake_.wait_for(k, quiet, [this] { return quitting_ || audibleNews_; })) {
                continue;  // heard again, or the end: the loop decides
            }
            k.unlock();
            bool stillQuiet = false;
            {
                const std::lock_guard l(lock_);
                stillQuiet = !voices_.Audible();
            }
            bool heardSince = false;
            if (stillQuiet) {
                CloseDevice();
                // A sound that came as it closed saw the device still open and asked nothing.
                const std::lock_guard l(lock_);
                heardSince = voices_.Audible();
            }
            k.lock();
            audibleNews_ = audibleNews_ || heardSince;
        } else {
            audibleNews_ = false;
            k.unlock();
            const bool reopened = OpenDevice();
            k.lock();
            if (!reopened) {
                break;  // gone since: silent from now on
            }
        }
    }
    k.unlock();
    CloseDevice();
}

bool SdlMixer::OpenDevice() {
    // Only the game's own line says there is no sound.
    QuietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silent_ = true;
        LogSilent();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: low enough for a tap to feel immediate
    want.callback = &SdlMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts whatever the device wants to and from this float stereo stream, so the
    // callback always gets exactly the format asked for.
    const uint32_t device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        silent_ = true;
        LogSilent();
        // Here, and not at exit: the shutdown waits for SDL's device watch to notice.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    heard_ = true;  // the callback tells of the first silence it renders
    device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlMixer::CloseDevice() {
    const uint32_t device = device_;
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = 0;  // only now: "not audible" means SDL's audio is shut
    }
}

void SdlMixer::NoteAudible(bool heard) {
    if (!heard || silent_ || device_ != 0) {
        return;  // nothing to hear, or nothing to open
    }
    const std::lock_guard k(keeperLock_);
    audibleNews_ = true;
    keeperWake_.notify_all();
}

SdlMixer::~SdlMixer() {
    if (keeper_ != nullptr) {
        {
            const std::lock_guard k(keeperLock_);
            quitting_ = true;
            keeperWake_.notify_all();
        }
        SDL_WaitThread(keeper_, nullptr);
    } else {
        CloseDevice();
    }
}

void SdlMixer::Callback(void* self, uint8_t* stream, int bytes) {
    auto* mixer = static_cast<SdlMixer*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    bool heard = false;
    {
        const std::lock_guard lock(mixer->lock_);
        mixer->voices_.Render(reinterpret_cast<float*>(stream), frames);
        heard = mixer->voices_.Audible();
    }
    // Only the turn from sound to silence is news: the keeper is not woken every buffer.
    if (mixer->heard_ && !heard) {
        const std::lock_guard k(mixer->keeperLock_);
        mixer->quietNews_ = true;
        mixer->keeperWake_.notify_all();
    }
    mixer->heard_ = heard;
}

void SdlMixer::PlayOnce(uint32_t source, const SoundRef& clip, float volume) {
    if (clip != nullptr) {
        // Only automation collects these; in a long interactive session nobody does, so keep
        // just the latest ones.
        constexpr std::size_t kKept = 256;
        if (oneShots_.size() >= kKept) {
            oneShots_.erase(oneShots_.begin(), oneShots_.begin() + kKept / 2);
        }
        oneShots_.push_back(clip->name);
    }
    if (silent_) {
        return;  // nothing to mix
    }
    bool heard = false;
    {
        const std::lock_guard lock(lock_);
        voices_.PlayOnce(source, clip, volume);
        heard = voices_.Audible();
    }
    NoteAudible(heard);
}

void SdlMixer::Play(uint32_t source, const SoundRef& clip, float volume, bool loop) {
    if (silent_) {
        return;  // nothing to mix
    }
    bool heard = false;
    {
        const std::lock_guard lock(lock_);
        voices_.Play(source, clip, volume, loop);
        heard = voices_.Audible();
    }
    NoteAudible(heard);
}

void SdlMixer::Stop(uint32_t source) {
    if (silent_) {
        return;  // nothing to mix
    }
    const std::lock_guard lock(lock_);
    voices_.Stop(source);
}

void SdlMixer::SetVolume(uint32_t source, float volume) {
    if (silent_) {
        return;  // nothing to mix
    }
    bool heard = false;
    {
        const std::lock_guard lock(lock_);
        voices_.SetVolume(source, volume);
        heard = voices_.Audible();
    }
    NoteAudible(heard);
}

void SdlMixer::Release(uint32_t source) {
    if (silent_) {
        return;  // nothing to mix
    }
    const std::lock_guard lock(lock_);
    voices_.Release(source);
}

std::vector<std::string> SdlMixer::TakeOneShots() {
    std::vector<std::string> names;
    names.swap(oneShots_);
    return names;
}

}  // namespace engine::sdl
