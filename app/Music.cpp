// The music: the score made whole in one buffer, or as it plays.
#include "app/Sounds.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "app/MusicScore.h"
#include "app/SoundVoices.h"

namespace wordloop::sounds {
namespace {

// The loop made as it plays, a block at a time: the notes sounding in a block add their share
// in the order of the score, and the notes that ring past the loop's end add theirs to the
// start of the next lap (the first lap as well), exactly as the whole clip folds its overhang
// onto its start.
class MusicReader : public engine::SampleReader {
  public:
    static constexpr std::size_t kBlock = 1024;

    explicit MusicReader(const std::vector<ScoreNote>& score)
        : score_(score),
          loop_(static_cast<std::size_t>(kMusicSeconds * kMusicRate)),
          scale_(kMusicPeak / kMusicLoudest),
          current_(score.size()),
          tails_(score.size()),
          tail_(kBlock) {
        for (std::size_t k = 0; k < score_.size(); ++k) {
            const std::size_t at = StartOf(k);
            if (at + LengthOf(score_[k]) > loop_) {
                tails_[k] = VoiceOf(score_[k]);
                std::visit(
                    [&](auto& voice) {
                        for (std::size_t i = at; i < loop_; ++i) {
                            voice.Skip();
                        }
                    },
                    *tails_[k]);
            }
        }
    }

    void Read(float* out, std::size_t frames) override {
        while (frames > 0) {
            const std::size_t n = std::min({frames, kBlock, loop_ - position_});
            ReadBlock(out, n);
            out += n;
            frames -= n;
            position_ += n;
            if (position_ == loop_) {
                // The notes still ringing go on into the next lap.
                position_ = 0;
                for (std::size_t k = 0; k < score_.size(); ++k) {
                    tails_[k].reset();
                    if (current_[k] && StartOf(k) + LengthOf(score_[k]) > loop_) {
                        tails_[k] = std::move(current_[k]);
                    }
                    current_[k].reset();
                }
            }
        }
    }

  private:
    std::size_t StartOf(std::size_t k) const {
        return static_cast<std::size_t>(std::max(0.0, score_[k].start) * kMusicRate);
    }

    // Samples [first, last) of the block's position range from `voice`, added into `out`.
    static void AddInto(std::optional<NoteVoice>& voice, float* out, std::size_t count) {
        std::visit(
            [&](auto& v) {
                for (std::size_t i = 0; i < count; ++i) {
                    out[i] += v.Next();
                }
            },
            *voice);
    }

    void ReadBlock(float* out, std::size_t n) {
        const std::size_t p = position_;
        std::fill(out, out + n, 0.0f);
        std::fill(tail_.begin(), tail_.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
        for (std::size_t k = 0; k < score_.size(); ++k) {
            const std::size_t at = StartOf(k);
            const std::size_t end = at + LengthOf(score_[k]);
            const std::size_t from = std::max(p, at);
            const std::size_t to = std::min(p + n, end);
            if (from < to) {
                if (!current_[k]) {
                    current_[k] = VoiceOf(score_[k]);
                }
                AddInto(current_[k], out + (from - p), to - from);
            }
        }
        for (std::size_t k = 0; k < score_.size(); ++k) {
            const std::size_t end = StartOf(k) + LengthOf(score_[k]);
            if (end > loop_ && tails_[k].has_value() && p < end - loop_) {
                AddInto(tails_[k], tail_.data(), std::min(p + n, end - loop_) - p);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = (out[i] + tail_[i]) * scale_;
        }
    }

    const std::vector<ScoreNote>& score_;
    std::size_t loop_;
    float scale_;
    std::size_t position_ = 0;
    std::vector<std::optional<NoteVoice>> current_;  // notes sounding in this lap
    std::vector<std::optional<NoteVoice>> tails_;    // notes of the last lap ringing on
    std::vector<float> tail_;
};

class MusicStream : public engine::SampleStream {
  public:
    std::unique_ptr<engine::SampleReader> Open() const override {
        return std::make_unique<MusicReader>(score_);
    }

  private:
    std::vector<ScoreNote> score_ = MusicScore();
};

// The loop made whole, in one buffer: what the stream must equal, sample for sample.
engine::SoundRef MakeMusic() {
    Mix mix(kMusicSeconds, kMusicRate, true);
    const std::vector<ScoreNote> score = MusicScore();
    const auto writeAll = [&](const Window& window) {
        for (const ScoreNote& n : score) {
            std::visit([&](auto voice) { Write(mix, n.start, LengthOf(n), voice, window); },
                       VoiceOf(n));
        }
    };
    // Shared out over a few cores: each worker owns a stretch of the samples and adds every
    // note's share there, in the same order as one pass would, so the clip comes out the same
    // to the bit. An empty window first sizes the buffer (the overhang included), so no
    // worker ever resizes it.
    writeAll(Window{0, 0});
    const std::size_t total = mix.size();
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> running;
    for (unsigned w = 0; w < workers; ++w) {
        const Window share{total * w / workers, total * (w + 1) / workers};
#ifdef __EMSCRIPTEN__
        writeAll(share);  // the page is built without threads
#else
        try {
            running.emplace_back(writeAll, share);
        } catch (const std::system_error&) {
            writeAll(share);  // no thread could start: inline
        }
#endif
    }
    for (std::thread& t : running) {
        t.join();
    }
    return Clip("music", kMusicRate, mix.Take(kMusicPeak));
}

engine::SoundRef MakeStreamedMusic() {
    auto clip = std::make_shared<engine::Sound>();
    clip->name = "music";
    clip->sampleRate = kMusicRate;
    clip->channels = 1;
    clip->stream = std::make_shared<MusicStream>();
    clip->streamFrames = static_cast<std::size_t>(kMusicSeconds * kMusicRate);
    return clip;
}

}  // namespace

engine::SoundRef Music() {
    static const engine::SoundRef c = MakeStreamedMusic();
    return c;
}

engine::SoundRef MusicInOnePiece() {
    return MakeMusic();
}

}  // namespace wordloop::sounds
