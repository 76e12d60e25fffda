/*
 * Mixes mono and stereo clips into interleaved stereo, resampling each by linear interpolation.
 * The control calls only store volumes, add voices or mark them as stopping; Render does the
 * gliding, the reading and the removal, so a stopped voice lives on until a Render has brought its
 * gain to zero. Volumes are kept per source, not per voice, and looked up at each Render, so one
 * change reaches every voice of that source that is not stopping.
 */
#include "platform/sdl/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// Voices beyond this are not started: a burst of one-shots cannot grow the list without end.
constexpr std::size_t kMaxVoices = 32;

float Sane(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// rampStep_ is computed from sampleRate_, so the members must stay declared in that order. At
// 44100 the step is about 0.0028 a frame: a glide from 0 to 1 takes some 353 frames, a smaller
// change fewer.
VoiceMixer::VoiceMixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      rampStep_(static_cast<float>(1.0 / (kRampSeconds * sampleRate_))) {
    voices_.reserve(kMaxVoices);
}

VoiceMixer::StreamWindow::StreamWindow(std::shared_ptr<const SampleStream> stream, int channels)
    : stream_(std::move(stream)),
      channels_(channels),
      buffer_(static_cast<std::size_t>(kFrames * channels), 0.0f) {}

float VoiceMixer::StreamWindow::At(int64_t frame, int channel) {
    // Frames are asked for in order, each output frame blending one with the next: the window
    // slides on, keeping its last frame.
    if (reader_ == nullptr) {
        reader_ = stream_->Open();
    }
    while (frame >= first_ + filled_) {
        // The last frame is kept because Render reads i1 for the left channel before i0 for the
        // right. After a first fill of frames 0 to 1023, asking for 1024 moves frame 1023 to the
        // front, sets first_ to 1023 and reads 1023 more.
        const int64_t keep = filled_ > 0 ? 1 : 0;
        std::copy_n(buffer_.end() - keep * channels_, keep * channels_, buffer_.begin());
        first_ += filled_ - keep;
        reader_->Read(buffer_.data() + keep * channels_, static_cast<std::size_t>(kFrames - keep));
        filled_ = kFrames;
    }
    if (frame < first_) {
        return 0.0f;  // behind the window: never asked for by the mixer
    }
    return buffer_[static_cast<std::size_t>((frame - first_) * channels_ + channel)];
}

float VoiceMixer::Loudness(float volume) {
    const float v = Sane(volume);
    return v * v;
}

float VoiceMixer::TargetGain(const Voice& v) const {
    if (v.stopping) {
        return 0.0f;
    }
    // A source without a stored volume counts as silent. A volume of 0.5 gives 0.55 * 0.25 =
    // 0.1375.
    const auto it = volumes_.find(v.source);
    return kMasterGain * Loudness(it == volumes_.end() ? 0.0f : it->second);
}

bool VoiceMixer::Audible() const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [this](const Voice& v) { return v.gain > 0.0f || TargetGain(v) > 0.0f; });
}

void VoiceMixer::StartVoice(uint32_t source, const SoundRef& clip, float volume, bool loop,
                            bool main) {
    // Stored before the checks, so the source's other voices take the new volume even when this
    // clip is refused.
    volumes_[source] = Sane(volume);
    if (clip == nullptr || clip->channels < 1 || clip->channels > 2 || clip->sampleRate <= 0 ||
        clip->frames() < 1) {
        return;
    }
    // Fading voices count here too, until Render removes them.
    if (voices_.size() >= kMaxVoices) {
        return;
    }
    Voice v;
    v.source = source;
    v.clip = clip;
    // A 22050 Hz clip on a 44100 Hz output advances half a frame per output frame.
    v.step = static_cast<double>(clip->sampleRate) / sampleRate_;
    v.loop = loop;
    v.main = main;
    v.gain = 0.0f;
    if (clip->stream != nullptr) {
        v.stream = std::make_unique<StreamWindow>(clip->stream, clip->channels);
    }
    voices_.push_back(std::move(v));
}

void VoiceMixer::FadeOut(uint32_t source, bool mainOnly) {
    for (Voice& v : voices_) {
        if (v.source == source && (v.main || !mainOnly)) {
            v.stopping = true;
            v.main = false;
        }
    }
}

void VoiceMixer::PlayOnce(uint32_t source, const SoundRef& clip, float volume) {
    StartVoice(source, clip, volume, false, false);
}

void VoiceMixer::Play(uint32_t source, const SoundRef& clip, float volume, bool loop) {
    // Must come before StartVoice, or the new main voice would be faded as well. The old one fades
    // out while the new one rises.
    FadeOut(source, true);
    StartVoice(source, clip, volume, loop, true);
}

void VoiceMixer::Stop(uint32_t source) {
    FadeOut(source, true);
}

void VoiceMixer::SetVolume(uint32_t source, float volume) {
    volumes_[source] = Sane(volume);
}

void VoiceMixer::Release(uint32_t source) {
    // Unlike Stop, this fades the one-shots too.
    FadeOut(source, false);
    volumes_.erase(source);
}

void VoiceMixer::Render(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        const int ch = v.clip->channels;
        const auto length = static_cast<int64_t>(v.clip->frames());
        const float target = TargetGain(v);
        for (int i = 0; i < frames; ++i) {
            if (v.position >= static_cast<double>(length)) {
                if (!v.loop) {
                    v.stopping = true;
                    v.gain = 0.0f;
                    break;
                }
                // The remainder keeps the fraction: with length 1000, position 1000.5 becomes 0.5,
                // so the pitch holds across the seam.
                v.position = std::fmod(v.position, static_cast<double>(length));
                ++v.laps;
            }
            v.gain = v.gain < target ? std::min(target, v.gain + rampStep_)
                                     : std::max(target, v.gain - rampStep_);
            const auto i0 = static_cast<int64_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i0));
            // A loop reads across its seam; a one-shot fades into silence past its end.
            const int64_t i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : -1);
            const auto sample = [&](int64_t frame, int c) {
                if (frame < 0) {
                    return 0.0f;
                }
                if (v.stream != nullptr) {
                    // Counted across laps: the frame after a loop's last is the next lap's first.
                    const int64_t lap = frame < i0 ? v.laps + 1 : v.laps;
                    // With length 1000 in the first lap, i0 = 999 and i1 = 0 read stream frames
                    // 999 and 1000.
                    return v.stream->At(lap * length + frame, c);
                }
                return s[static_cast<std::size_t>(frame * ch + c)];
            };
            const float l0 = sample(i0, 0);
            const float l1 = sample(i1, 0);
            const float left = l0 + (l1 - l0) * frac;
            float right = left;
            if (ch == 2) {
                const float r0 = sample(i0, 1);
                const float r1 = sample(i1, 1);
                right = r0 + (r1 - r0) * frac;
            }
            out[2 * i] += left * v.gain;
            out[2 * i + 1] += right * v.gain;
            v.position += v.step;
        }
    }
    for (int i = 0; i < frames * 2; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
    // Silence alone does not end a voice: at volume 0 it keeps advancing and is heard mid-clip
    // once the volume rises.
    std::erase_if(voices_, [](const Voice& v) { return v.stopping && v.gain <= 0.0f; });
}

}  // namespace engine::sdl
