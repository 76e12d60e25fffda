#pragma once
// The page's side of the look: what the browser says the player prefers (a dark colour scheme,
// reduced motion) passed to the engine, and the game's chrome colour passed to the page (its
// theme-color and the background around the canvas).
namespace engine::web {

// Before each frame (and before the first scene is built).
void ReadPagePreferences();
// After each frame: tells the page when the game's chrome colour changed.
void ShowChrome();

}  // namespace engine::web
