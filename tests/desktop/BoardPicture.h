#pragma once
// The board in a picture of the game, judged cell by cell from the automation dump of the same
// moment: every cell shows a tile face with a dark letter in the middle, a plain face or, where
// the dump says the tile is part of a word read, the found look. The window's smoke test and the
// look test drawn without a window share it, so a found word reads the same way in both.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/FrontEnd.h"
#include "platform/sdl/Offscreen.h"

namespace wordloop::desktop_test {

inline double Luma(engine::Rgba8 c) {
    return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
}

// `"name":[x,y]` from a dump line.
inline std::optional<engine::Vec2> DumpPair(const std::string& dump, const std::string& name) {
    const auto at = dump.find("\"" + name + "\":[");
    float x = 0;
    float y = 0;
    if (at == std::string::npos ||
        std::sscanf(dump.c_str() + at + name.size() + 4, "%f,%f", &x, &y) != 2) {
        return std::nullopt;
    }
    return engine::Vec2{x, y};
}

// `"name":["…","…",…]` from a dump line (strings without quotes or escapes, as the board's
// rows are); empty when the key is missing or null.
inline std::vector<std::string> DumpRows(const std::string& dump, const std::string& name) {
    std::vector<std::string> rows;
    const std::string key = "\"" + name + "\":[";
    auto at = dump.find(key);
    if (at == std::string::npos) {
        return rows;
    }
    at += key.size();
    while (at < dump.size() && dump[at] == '"') {
        const auto end = dump.find('"', at + 1);
        if (end == std::string::npos) {
            return {};
        }
        rows.push_back(dump.substr(at + 1, end - at - 1));
        at = end + 1;
        if (at < dump.size() && dump[at] == ',') {
            ++at;
        }
    }
    return rows;
}

// Where the dump's board lies in a picture of the whole screen.
struct BoardInPicture {
    engine::Vec2 origin;              // the centre of cell (0, 0), screen pixels, y up
    float step = 0.0f;                // from one cell's centre to the next, in pixels
    std::vector<std::string> solved;  // the dump's rows: '1' where a tile shows the found look
    int pictureHeight = 0;

    static std::optional<BoardInPicture> From(const std::string& dump,
                                              const engine::sdl::RenderedFrame& picture) {
        const auto origin = DumpPair(dump, "boardOrigin");
        auto solved = DumpRows(dump, "solved");
        if (!origin || solved.size() != 8 || picture.width <= 0) {
            return std::nullopt;
        }
        for (const std::string& row : solved) {
            if (row.size() != 6) {
                return std::nullopt;
            }
        }
        const float scale = engine::CanvasFit::For(picture.width, picture.height).scale;
        return BoardInPicture{*origin, 160.0f * scale, std::move(solved), picture.height};
    }

    bool Found(int col, int row) const { return solved.at(row).at(col) == '1'; }
    // The picture's pixel (rows top to bottom) at the centre of a cell.
    int X(int col) const { return static_cast<int>(origin.x + step * col); }
    int Y(int row) const { return pictureHeight - static_cast<int>(origin.y - step * row); }
    // From a cell's centre to a point of its face clear of the letter and the edges.
    int Corner() const { return static_cast<int>(step * 0.3f); }
};

// One cell: a light face near its corner (white, or clearly green where the tile is found) and a
// dark letter in the middle.
inline ::testing::AssertionResult ShowsTile(const engine::sdl::RenderedFrame& picture,
                                            const BoardInPicture& board, int col, int row) {
    const int cx = board.X(col);
    const int cy = board.Y(row);
    const int corner = board.Corner();
    const engine::Rgba8 face = picture.At(cx - corner, cy - corner);
    if (board.Found(col, row)) {
        if (Luma(face) <= 0.6 || face.g <= face.r + 30 || face.g <= face.b + 30) {
            return ::testing::AssertionFailure()
                   << "no found tile's face on cell " << col << ", " << row << ": rgb "
                   << int{face.r} << " " << int{face.g} << " " << int{face.b};
        }
    } else if (Luma(face) <= 0.85) {
        return ::testing::AssertionFailure()
               << "no tile face on cell " << col << ", " << row << ": luma " << Luma(face);
    }
    int dark = 0;
    for (int dy = -corner; dy <= corner; ++dy) {
        for (int dx = -corner; dx <= corner; ++dx) {
            dark += Luma(picture.At(cx + dx, cy + dy)) < 0.4 ? 1 : 0;
        }
    }
    if (dark <= 10) {
        return ::testing::AssertionFailure() << "no letter on cell " << col << ", " << row;
    }
    return ::testing::AssertionSuccess();
}

// Every cell of the board, as `dump` describes the moment `picture` shows.
inline void ExpectEveryCellShowsItsTile(const engine::sdl::RenderedFrame& picture,
                                        const std::string& dump) {
    const auto board = BoardInPicture::From(dump, picture);
    ASSERT_TRUE(board.has_value()) << "no board in the dump: " << dump;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 6; ++col) {
            EXPECT_TRUE(ShowsTile(picture, *board, col, row));
        }
    }
}

}  // namespace wordloop::desktop_test
