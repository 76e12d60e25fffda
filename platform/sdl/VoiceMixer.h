#pragma once
// The mixing itself, apart from any audio device: voices per source, one-shots and looping
// main voices, per-source volumes. Every gain change glides over a few milliseconds, so starts,
// stops and slider moves never click. Not thread-safe: the device wrapper locks around it.
#include <cstdint>
#include <memory>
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
    // Whether anything can be heard now or is gliding toward being heard: a voice at volume 0
    // (the music with its slider at 0) is not.
    bool Audible() const;

    // A slider's value as loudness: squared, so the slider's travel sounds even.
    static float Loudness(float volume);

  private:
    // A streamed clip read through a sliding window of frames, counted from the voice's start
    // across every lap of a loop.
    // The stream is opened when first read, in Render: on the audio thread once the device
    // runs, so getting a stream ready (the music's is a few milliseconds) never holds up a
    // frame, the first one least of all.
    class StreamWindow {
      public:
        StreamWindow(std::shared_ptr<const SampleStream> stream, int channels);
        float At(int64_t frame, int channel);

      private:
        static constexpr int64_t kFrames = 1024;
        std::shared_ptr<const SampleStream> stream_;
        std::unique_ptr<SampleReader> reader_;
        int channels_;
        std::vector<float> buffer_;
        int64_t first_ = 0;   // the frame at the buffer's start
        int64_t filled_ = 0;  // frames held
    };
    struct Voice {
        uint32_t source = 0;
        SoundRef clip;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per output frame
        bool loop = false;
        bool main = false;
        bool stopping = false;
        float gain = 0.0f;                     // current, gliding toward the target
        std::unique_ptr<StreamWindow> stream;  // set for a streamed clip
        int64_t laps = 0;                      // of a streamed loop, completed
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
