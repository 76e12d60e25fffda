#pragma once
// The game's sounds, synthesised in code (no audio files): made once, on first use.
#include "platform/engine/Audio.h"

namespace wordloop::sounds {

engine::SoundRef Slide();  // a short soft swoosh when a shift starts
engine::SoundRef Win();    // a bright rising chime when a level is complete
engine::SoundRef Found();  // a short two-note chime when a word is found
engine::SoundRef Music();  // a calm loop for the menu and the game, made as it plays
// The same loop made whole in one buffer, each call anew: the reference the stream equals.
engine::SoundRef MusicInOnePiece();

}  // namespace wordloop::sounds
