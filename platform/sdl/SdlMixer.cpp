#include "platform/sdl/SdlMixer.h"

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/sdl/QuietSoundLibrary.h"

namespace engine::sdl {

namespace {
void LogSilent() {
    Log::Line("No audio device (" + std::string(SDL_GetError()) + "): the game runs silently.");
}
}  // namespace

SdlMixer::SdlMixer() : voices_(kSampleRate) {}

void SdlMixer::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    opener_ = SDL_CreateThread(
        [](void* self) {
            static_cast<SdlMixer*>(self)->OpenDevice();
            return 0;
        },
        "wl-audio-open", this);
    if (opener_ == nullptr) {
        OpenDevice();  // no thread to spare: open it here rather than stay silent
    }
}

void SdlMixer::FinishOpening() {
    if (opener_ != nullptr) {
        SDL_WaitThread(opener_, nullptr);
        opener_ = nullptr;
    }
}

void SdlMixer::OpenDevice() {
    // Only the game's own line says there is no sound.
    QuietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silent_ = true;
        LogSilent();
        return;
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
        return;
    }
    device_ = device;
    SDL_PauseAudioDevice(device, 0);
}

SdlMixer::~SdlMixer() {
    FinishOpening();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlMixer::Callback(void* self, uint8_t* stream, int bytes) {
    auto* mixer = static_cast<SdlMixer*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    const std::lock_guard lock(mixer->lock_);
    mixer->voices_.Render(reinterpret_cast<float*>(stream), frames);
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
    const std::lock_guard lock(lock_);
    voices_.PlayOnce(source, clip, volume);
}

void SdlMixer::Play(uint32_t source, const SoundRef& clip, float volume, bool loop) {
    if (silent_) {
        return;  // nothing to mix
    }
    const std::lock_guard lock(lock_);
    voices_.Play(source, clip, volume, loop);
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
    const std::lock_guard lock(lock_);
    voices_.SetVolume(source, volume);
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
