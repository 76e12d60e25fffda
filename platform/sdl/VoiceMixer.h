#pragma once
// The mixing itself, apart from any audio device: voices per source, one-shots and looping
// main voices, per-source volumes. Every gain change glides over a few milliseconds, so starts,
// stops and slider moves never click. Not thread-safe: the device wrapper locks around it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Audio.h"

namespace engine::sdl {

class VoiceMixer {
  public:
    // Output: interleaved stereo float at `sampleRate`.
    explicit VoiceMixer(int sampleRate);

    // Overall loudness on top of the source volumes (the game plays quietly by default).
    static constexpr float kMasterGain = 0.55f;
    // How long a gain takes to glide to a new value.
    static constexpr double kRampSeconds = 0.008;

    void PlayOnce(uint32_t source, const SoundRef& clip, float volume);
    void Play(uint32_t source, const SoundRef& clip, float volume, bool loop);
    void Stop(uint32_t source);
    void SetVolume(uint32_t source, float volume);
    void Release(uint32_t source);

    // Fills `frames` stereo frames (2 * frames floats), replacing what was there.
    void Render(float* out, int frames);

    int sampleRate() const { return sampleRate_; }
    // Voices still sounding, fading ones included.
    std::size_t voiceCount() const { return voices_.size(); }

    // A slider's value as loudness: squared, so the slider's travel sounds even.
    static float Loudness(float volume);

  private:
    struct Voice {
        uint32_t source = 0;
        SoundRef clip;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per output frame
        bool loop = false;
        bool main = false;
        bool stopping = false;
        float gain = 0.0f;  // current, gliding toward the target
    };
    float TargetGain(const Voice& v) const;
    void StartVoice(uint32_t source, const SoundRef& clip, float volume, bool loop, bool main);
    void FadeOut(uint32_t source, bool mainOnly);

    int sampleRate_;
    float rampStep_;
    std::vector<Voice> voices_;
    std::unordered_map<uint32_t, float> volumes_;
};

}  // namespace engine::sdl
