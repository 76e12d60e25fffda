/*
 * Passes the engine's sound requests to the page's audio, uploading each clip the first time it is
 * played. PlayOnce and Play both get the page's number for a clip from ClipId, which sends the
 * samples before it returns, so the page knows the clip when told to play it. One-shot names are
 * also kept until TakeOneShots collects them.
 */
#include "platform/web/WebMixer.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, wl_js_define_clip, (int id, const float* samples, int count, int channels,
                                int rate), {
    Module.wl.defineClip(id, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), channels,
                         rate);
});
EM_JS(void, wl_js_play_one_shot, (int source, int clip, float volume), {
    Module.wl.playOnce(source, clip, volume);
});
EM_JS(void, wl_js_play, (int source, int clip, float volume, int loop), {
    Module.wl.play(source, clip, volume, loop !== 0);
});
// Where the phone can, one-shots are felt as well as heard (see js/audio.js).
EM_JS(void, wl_js_feel_one_shot, (const char* name, float volume), {
    if (Module.wl.feel) {
        Module.wl.feel(UTF8ToString(name), volume);
    }
});
EM_JS(void, wl_js_stop, (int source), { Module.wl.stop(source); });
EM_JS(void, wl_js_set_volume, (int source, float volume), {
    Module.wl.setVolume(source, volume);
});
EM_JS(void, wl_js_release, (int source), { Module.wl.release(source); });
// clang-format on

namespace engine::web {

int WebMixer::ClipId(const SoundRef& clip) {
    if (const auto it = clips_.find(clip.get()); it != clips_.end()) {
        return it->second.first;
    }
    // Taken before the insert, so ids run 0, 1, 2; they stay unique because nothing is removed
    // from clips_.
    const int id = static_cast<int>(clips_.size());
    clips_.emplace(clip.get(), std::make_pair(id, clip));
    // The page's audio plays whole buffers: a streamed clip is read through once here.
    const std::vector<float> whole =
        clip->stream != nullptr ? clip->AllSamples() : std::vector<float>{};
    // A reference, so a clip already in memory is not copied.
    const std::vector<float>& samples = clip->stream != nullptr ? whole : clip->samples;
    // For a streamed clip the samples are freed on return, so the page has to take them during
    // this call.
    wl_js_define_clip(id, samples.data(), static_cast<int>(samples.size()), clip->channels,
                      clip->sampleRate);
    return id;
}

void WebMixer::PlayOnce(uint32_t source, const SoundRef& clip, float volume) {
    if (clip == nullptr) {
        return;
    }
    // Makes room before adding, so the list does not pass 256 names.
    if (oneShots_.size() >= kMaxRecordedOneShots) {
        oneShots_.erase(oneShots_.begin());
    }
    oneShots_.push_back(clip->name);
    wl_js_play_one_shot(static_cast<int>(source), ClipId(clip), volume);
    wl_js_feel_one_shot(clip->name.c_str(), volume);
}

void WebMixer::Play(uint32_t source, const SoundRef& clip, float volume, bool loop) {
    // A null clip silences the source, while PlayOnce ignores one.
    if (clip == nullptr) {
        Stop(source);
        return;
    }
    wl_js_play(static_cast<int>(source), ClipId(clip), volume, loop ? 1 : 0);
}

void WebMixer::Stop(uint32_t source) {
    wl_js_stop(static_cast<int>(source));
}

void WebMixer::SetVolume(uint32_t source, float volume) {
    wl_js_set_volume(static_cast<int>(source), volume);
}

void WebMixer::Release(uint32_t source) {
    wl_js_release(static_cast<int>(source));
}

std::vector<std::string> WebMixer::TakeOneShots() {
    std::vector<std::string> taken;
    // The swap leaves oneShots_ empty, so each name is handed out once.
    taken.swap(oneShots_);
    return taken;
}

}  // namespace engine::web
