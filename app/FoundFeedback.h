#pragma once
// What a found word feels like: a short chime at the sound volume (which the browser also turns
// into a short vibration), the word's label pops and its tiles' letters pulse. A completed level
// gets a celebration instead: a wave of pulses over the whole board and every label popping in
// turn, under the win sound. It only watches what the controller shows (the slots' found marks)
// and animates scales, so nothing of the game's logic or timing depends on it.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace wordloop {

class Main;
class GameBoard;

class FoundFeedback : public engine::Component {
  public:
    Main* main = nullptr;                   // set in the scene
    engine::SoundPlayer* player = nullptr;  // set in the scene: follows the sound volume
    engine::SoundRef chime;                 // set in the scene

    static constexpr double kBeatSeconds = 0.36;
    static constexpr float kLabelPop = 1.22f;    // a label's largest scale
    static constexpr float kLetterPulse = 1.3f;  // a tile letter's largest scale
    // The completed level's wave: each tile starts this much after its upper-left neighbour,
    // and each label this much after the one before, all over before the panel comes.
    static constexpr double kWaveStepSeconds = 0.05;
    static constexpr double kLabelStepSeconds = 0.08;

    void Update() override;
    double SecondsToNextChange() const override;

    // What is animating now (tests and tools).
    bool animating() const { return !beats_.empty(); }
    bool celebrating() const { return celebrating_; }

  private:
    struct Beat {
        engine::Transform* target;
        double start;  // game seconds
        float peak;
        bool onTile;  // a tile's letter: dropped once its tile leaves the board
    };

    // The words the slots show and which of them are found now.
    struct Seen {
        std::array<std::string, 6> words;
        std::array<bool, 6> found{};
    };
    Seen Look() const;
    void Pulse(engine::Transform& target, double start, float peak, bool onTile);
    void PulseFound(std::size_t slot, double now);
    void Celebrate(const Seen& seen, double now);
    void Animate(double now);

    bool looked_ = false;
    Seen last_;
    bool celebrating_ = false;
    std::vector<Beat> beats_;
};

}  // namespace wordloop
