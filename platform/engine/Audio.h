#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// PCM held in memory: interleaved float samples in -1..1.
struct Sound {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
    double lengthSeconds() const {
        return channels > 0 && sampleRate > 0
                   ? static_cast<double>(samples.size()) / channels / sampleRate
                   : 0.0;
    }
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
