#pragma once
// What is on screen, told in words rather than pixels: the board's cells, the target words, every
// control a press would reach, the keyboard's cursor and what has just happened. The game fills
// one after every frame; a front end that asks for it (a screen reader's mirror in the page, a
// test) is handed it whenever it differs from the last.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct ScreenDescription {
    // Canvas units, y down from the canvas's top-left, as Engine::RectOf gives them.
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Rect&) const = default;
    };
    struct Cell {
        std::string letter;
        int32_t column = 0;
        int32_t row = 0;
        bool found = false;  // part of a found word
        Rect rect;
        bool operator==(const Cell&) const = default;
    };
    struct Word {
        std::string text;
        bool found = false;
        bool operator==(const Word&) const = default;
    };
    struct Control {
        enum class Kind { Button, Slider };
        Kind kind = Kind::Button;
        std::string name;   // the object's name: what pressing it goes by
        std::string label;  // what a player calls it
        bool enabled = true;
        float value = 0.0f;  // a slider's, 0 to 1
        Rect rect;
        bool operator==(const Control&) const = default;
    };
    struct CursorCell {
        int32_t column = 0;
        int32_t row = 0;
        bool operator==(const CursorCell&) const = default;
    };

    std::string scene;
    // The topmost panel shown ("Paused", "Level complete", ...), empty when none.
    std::string panel;
    int32_t level = 0;  // 0 outside play
    int32_t moves = 0;
    bool complete = false;  // every word found: the level is won
    std::string hint;       // the hint shown over the board, in words; empty when none
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<Cell> cells;  // row by row from the top, each row from the left
    std::vector<Word> words;
    std::vector<std::string> texts;  // other text shown, in drawing order
    std::vector<Control> controls;   // in drawing order
    std::optional<CursorCell> cursor;
    // The control the keyboard's focus ring stands on (its object name); empty while none does.
    std::string focus;
    // What a polite screen reader should say about the change from the last description.
    std::vector<std::string> announcements;

    bool operator==(const ScreenDescription&) const = default;
};

// Fills the description of what the engine shows now (it comes empty).
using ScreenDescriber = std::function<void(Engine&, ScreenDescription&)>;

}  // namespace engine
