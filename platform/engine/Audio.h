#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// Samples made as they are needed, for a clip too long to keep whole: a reader yields the
// clip's interleaved frames in order from its first, starting over after its last.
class SampleReader {
  public:
    virtual ~SampleReader() = default;
    // The next `frames` frames (frames * channels floats). Allocates nothing.
    virtual void Read(float* out, std::size_t frames) = 0;
};

class SampleStream {
  public:
    virtual ~SampleStream() = default;
    virtual std::unique_ptr<SampleReader> Open() const = 0;
};

// PCM: interleaved float samples in -1..1, held in memory or made on demand by a stream.
struct Sound {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // empty when the clip is streamed
    std::shared_ptr<const SampleStream> stream;
    std::size_t streamFrames = 0;  // the streamed clip's length

    std::size_t frames() const {
        if (stream != nullptr) {
            return streamFrames;
        }
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double lengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
    // The whole clip in one buffer (a streamed one read through once).
    std::vector<float> AllSamples() const;
};
using SoundRef = std::shared_ptr<const Sound>;

// What the front ends implement. Sources are identified by a number the engine hands out.
class Mixer {
  public:
    virtual ~Mixer() = default;
    // A one-shot voice on the source; does not stop what the source is playing.
    virtual void PlayOnce(uint32_t source, const SoundRef& clip, float volume) = 0;
    // Starts (or restarts) the source's main voice, looping or not.
    virtual void Play(uint32_t source, const SoundRef& clip, float volume, bool loop) = 0;
    virtual void Stop(uint32_t source) = 0;
    // Applies to every voice of the source, playing or later.
    virtual void SetVolume(uint32_t source, float volume) = 0;
    // The source is gone: stop all its voices.
    virtual void Release(uint32_t source) = 0;
};

// An audio source component. Volume is clamped to 0..1; a non-finite volume becomes 0.
class SoundPlayer : public Component {
  public:
    SoundRef clip;
    bool loop = false;
    bool playWhenCreated = false;  // starts `clip` when the component is created

    float volume() const { return volume_; }
    void SetVolume(float v);
    void PlayOnce(const SoundRef& c);
    void Play();
    void Stop();
    bool playing() const { return playing_; }
    uint32_t id() const { return id_; }

    void OnCreated() override;
    void OnDestroyed() override;

  private:
    uint32_t id_ = 0;
    float volume_ = 1.0f;
    bool playing_ = false;
};

}  // namespace engine
