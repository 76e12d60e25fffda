#pragma once
// One automation dump, read into plain fields for the player and the long-running tests.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordloop::player {

struct LabelView {
    std::string text;
    bool shown = false;
    std::array<int, 4> color{};
};

// The five stored keys as the store holds them; nullopt when missing.
struct PrefsView {
    std::optional<int32_t> level;
    std::optional<int32_t> tutorialCompleted;
    std::optional<float> musicValue;
    std::optional<float> soundValue;
    std::optional<int32_t> interstCounter;

    bool operator==(const PrefsView&) const = default;
};

struct GameView {
    static constexpr float kCellPx = 160.0f;

    std::string scene;
    int64_t frame = 0;
    double time = 0.0;
    std::optional<std::string> state;
    std::optional<int32_t> level;
    std::vector<std::string> words;
    std::vector<LabelView> labels;
    std::vector<std::string> board;   // eight rows of six letters, row 0 first; empty: no board
    std::vector<std::string> solved;  // same shape, '0' or '1'
    // Where cell (0, 0) rests on the screen, in pixels with y up; cells lie kCellPx apart.
    std::optional<std::array<float, 2>> boardOrigin;
    std::optional<std::string> mover;
    // The moves made on this board and the history's depths; nullopt in the menu.
    std::optional<int32_t> moves;
    std::optional<int32_t> undoDepth;
    std::optional<int32_t> redoDepth;
    // Whether the board was taken up from the last launch, and the board in the text form
    // the game saves it in (marks by word).
    std::optional<bool> resumed;
    std::optional<std::string> boardState;
    std::optional<bool> tutorialPanel;
    std::optional<bool> pausePanel;
    std::optional<bool> levelCompletePanel;
    std::optional<bool> settingsPanel;
    // What this run has written: the file's values with the pending writes over them.
    PrefsView prefs;
    // What the store's file holds.
    PrefsView storedPrefs;
    std::string storeMode;                    // "file", "read-only" or "memory"
    std::optional<std::string> storeProblem;  // why progress cannot be saved
    int pendingWrites = 0;
    std::optional<std::string> saveNotice;  // the reason the game shows the player, if any
    int64_t storeCommits = 0;
    std::vector<std::string> sounds;
    int64_t adsInitialized = 0;
    int64_t adsShown = 0;
    bool adShowing = false;
    int64_t reviewRequests = 0;
    int64_t reviewLaunches = 0;
    bool reviewShowing = false;
    std::vector<std::string> usedWords;
    std::vector<std::string> log;

    // Throws std::runtime_error naming what is wrong with the line.
    static GameView Parse(std::string_view jsonLine);

    // The board's 48 letters in the game's letter order (row by row from the top).
    std::vector<std::string> Letters() const;
    bool Is(std::string_view sceneName, std::string_view stateName) const;
    // The resting centre of cell (column, row) on the screen; throws without a board.
    std::array<float, 2> CellCentre(int32_t column, int32_t row) const;
    // Overlays of the local services that take all pointer input while shown.
    bool OverlayShown() const { return adShowing || reviewShowing; }
};

}  // namespace wordloop::player
