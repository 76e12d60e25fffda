#include "board/PieceTemplate.h"

#include <utility>

#include "board/Piece.h"
#include "content/Config.h"
#include "platform/engine/Ui.h"

namespace wordloop {

namespace {

// The letter fills most of the tile.
constexpr float kLetterShareOfTile = 0.6f;
// The found mark: small, tucked into the top-right corner inside the tile's rounding.
constexpr float kMarkSize = 30.0f;
constexpr float kMarkInset = 20.0f;

}  // namespace

engine::SceneObject& BuildPieceTemplate(engine::Scene& scene, engine::SpriteRef defaultSprite,
                                        engine::SpriteRef correctSprite, engine::Rgba8 letterColor,
                                        engine::SpriteRef foundMark) {
    const auto settings = Config::GetSettings();
    const engine::Vec2 size{static_cast<float>(settings->pieceWidth),
                            static_cast<float>(settings->pieceHeight)};

    engine::SceneObject& tile = scene.CreateTemplate("Piece");
    engine::Transform& rect = tile.transform();
    rect.PinTo({0.0f, 1.0f});    // the board's top-left corner
    rect.origin = {0.0f, 1.0f};  // the tile's own top-left corner
    rect.extraSize = size;
    rect.SetOffset({0.0f, 0.0f});

    engine::Image& image = tile.Add<engine::Image>();
    image.sprite = defaultSprite;
    image.takesInput = true;

    Piece& piece = tile.Add<Piece>();
    piece.defaultSprite = std::move(defaultSprite);
    piece.correctSprite = std::move(correctSprite);

    // Must stay the first child: the tile finds its label there.
    engine::SceneObject& label = tile.CreateChild("Letter");
    label.transform().Stretch();
    engine::Text& text = label.Add<engine::Text>();
    text.takesInput = false;
    text.bold = true;
    text.fontSize = size.y * kLetterShareOfTile;
    text.alignment = engine::TextAlign::Center;
    text.SetRgba8(letterColor);

    if (foundMark != nullptr) {
        engine::SceneObject& mark = tile.CreateChild("FoundMark");
        mark.transform().PinTo({1.0f, 1.0f});
        mark.transform().origin = {1.0f, 1.0f};
        mark.transform().extraSize = {kMarkSize, kMarkSize};
        mark.transform().SetOffset({-kMarkInset, -kMarkInset});
        engine::Image& markImage = mark.Add<engine::Image>();
        markImage.sprite = std::move(foundMark);
        markImage.takesInput = false;
        mark.SetShown(false);
    }
    return tile;
}

}  // namespace wordloop
