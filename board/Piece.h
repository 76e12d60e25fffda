#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Ui.h"

namespace wordloop {

class Mover;

// A letter tile: its letter, the cell it stands for, its target position on the board, its two
// looks, and the glide toward its target.
class Piece : public engine::CopyableComponent<Piece>, public engine::PointerTarget {
  public:
    engine::SpriteRef defaultSprite;  // set in the tile template
    engine::SpriteRef correctSprite;  // set in the tile template
    int32_t x = 0;
    int32_t y = 0;
    engine::Vec2 pos;  // target position relative to the board's origin
    std::string letter;
    engine::Text* letterText = nullptr;
    engine::Transform* rect = nullptr;
    bool isSolved = false;
    std::string solvedWord;

    void Initialize(int32_t x, int32_t y, const std::string& randLetter,
                    engine::Transform& boardTransform);
    void SetCoord(int32_t x, int32_t y);
    // The tile shows another letter (a board set up by hand).
    void SetLetter(const std::string& newLetter);
    void MoveAnchoredPosition(engine::Vec2 move);
    // True while the tile is still on its way to `pos`.
    bool UpdatePosition();
    void SetIncorrect();
    void SetSolved(const std::string& word);

    // A press hands the tile to the mover while play is active; its release tells the mover
    // the press is over.
    void OnPointer(engine::PointerAction action, const engine::PointerAt& at) override;

  private:
    engine::Vec2 GetPosition(int32_t x, int32_t y) const;
    void UpdateName();

    int32_t width = 0;
    int32_t height = 0;
    engine::Image* image = nullptr;
    engine::SceneObject* foundMark = nullptr;  // the template's optional second child
    Mover* mover = nullptr;
};

}  // namespace wordloop
