#pragma once
#include <cstdint>

namespace wordloop {

class Piece;

// One grid position and the tile now standing on it.
class Cell {
  public:
    Cell(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    const int32_t x;
    const int32_t y;

    Piece* GetPiece() const { return piece; }
    void SetPiece(Piece* p) { piece = p; }

  private:
    Piece* piece = nullptr;  // non-owning: the board owns the tile objects
};

}  // namespace wordloop
