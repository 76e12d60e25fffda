#pragma once
// The system's sound library (ALSA) writes its own complaints to standard error while SDL looks
// for a device, eight lines on a machine without a sound card, before the game can say in one
// line of its own that it runs silently. This keeps them off standard error.

namespace engine::sdl {

// Gives the sound library, when it is installed, a handler for its errors that drops them.
// Call before SDL opens audio; safe to call more than once and from any one thread at a time.
void QuietSoundLibrary();

}  // namespace engine::sdl
