#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Sprite.h"

namespace wordloop {

// The letter tile template the board copies for every cell: a tile-sized rectangle whose
// offset is relative to the board's top-left corner, so (0, 0) is the top-left cell
// and (x * width, -y * height) is cell [x, y]. It takes pointer presses through its image; its
// first child holds the letter label. `foundMark`, when given, is a second child shown in the
// tile's corner while the tile is solved, so a found tile differs in shape, not only colour.
engine::SceneObject& BuildPieceTemplate(engine::Scene& scene, engine::SpriteRef defaultSprite,
                                        engine::SpriteRef correctSprite, engine::Rgba8 letterColor,
                                        engine::SpriteRef foundMark = nullptr);

}  // namespace wordloop
