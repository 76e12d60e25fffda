#include "app/IconArt.h"

#include <memory>

#include "app/Theme.h"

namespace wordloop::icon {
namespace {

// The tile sprites are drawn for a 160-unit cell; an icon's tile is far larger, so every
// length of the look grows with it and the tile keeps its proportions.
engine::SpriteRef Scaled(const engine::Sprite& look, float factor) {
    auto s = std::make_shared<engine::Sprite>(look);
    s->name = look.name + "-icon";
    s->cornerRadius *= factor;
    s->borderWidth *= factor;
    s->innerBorderWidth *= factor;
    s->innerInset *= factor;
    s->shadowOffset *= factor;
    s->inset *= factor;
    return s;
}

constexpr float kCellUnits = 160.0f;
constexpr float kLetterShareOfTile = 0.6f;  // as on the board

}  // namespace

engine::DrawList Frame(Shape shape) {
    // The square picture shows the canvas's full height, centred: its side is kCanvasHeight
    // units wide, around the canvas's centre.
    const engine::Vec2 centre{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
    const float side = engine::kCanvasHeight;
    // A maskable icon may be cut to a circle of 80% of its side: the tile's corners stay
    // inside it.
    const float tile = side * (shape == Shape::Maskable ? 0.54f : 0.84f);

    engine::DrawList frame;
    frame.clearColor = engine::Color::From(theme::Background()->top);
    engine::DrawCommand background;
    background.center = centre;
    background.size = {side + 2, side + 2};
    background.sprite = theme::Background();
    frame.commands.push_back(background);

    engine::DrawCommand face;
    face.center = centre;
    face.size = {tile, tile};
    face.sprite = Scaled(*theme::TileCorrect(), tile / kCellUnits);
    frame.commands.push_back(face);

    engine::DrawCommand letter;
    letter.kind = engine::DrawCommand::Kind::Text;
    letter.center = centre;
    letter.size = {tile, tile};
    letter.text = "W";
    letter.fontSize = tile * kLetterShareOfTile;
    letter.color = engine::Color::From(theme::TileLetter());
    frame.commands.push_back(letter);
    return frame;
}

std::vector<Picture> WebPictures() {
    return {
        {"favicon.png", 48, Shape::Any},
        {"favicon-dark.png", 48, Shape::Any, LookShown::Dark},
        {"icon-192.png", 192, Shape::Any},
        {"icon-512.png", 512, Shape::Any},
        {"icon-maskable-512.png", 512, Shape::Maskable},
    };
}

std::vector<Picture> DesktopPictures() {
    std::vector<Picture> out;
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        out.push_back({side + "x" + side + "/apps/wordloop.png", size, Shape::Any});
    }
    return out;
}

}  // namespace wordloop::icon
