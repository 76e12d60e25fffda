#include "shell/SoundTheme.h"

#include "platform/engine/GameObject.h"

namespace wordloop {

SoundTheme* SoundTheme::instance = nullptr;

void SoundTheme::Awake() {
    // A music object destroyed earlier in this frame is no longer live, even though its
    // destroy call (which empties `instance`) only comes at the end of the frame.
    if (instance != nullptr && !instance->destroyed() && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void SoundTheme::OnDestroy() {
    // Only the accepted one clears the reference, so `instance` never points at a dead object.
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace wordloop
