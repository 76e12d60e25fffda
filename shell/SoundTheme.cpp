#include "shell/SoundTheme.h"

#include "platform/engine/SceneObject.h"

namespace wordloop {

SoundTheme* SoundTheme::instance = nullptr;

void SoundTheme::OnCreated() {
    // A music object destroyed earlier in this frame is no longer live, even though its
    // destroy call (which empties `instance`) only comes at the end of the frame.
    if (instance != nullptr && !instance->destroyed() && instance != this) {
        engine::SceneObject::Destroy(object());
        return;
    }
    instance = this;
    engine::SceneObject::KeepAcrossScenes(object());
}

void SoundTheme::OnDestroyed() {
    // Only the accepted one clears the reference, so `instance` never points at a dead object.
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace wordloop
