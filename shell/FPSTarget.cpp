#include "shell/FPSTarget.h"

#include "platform/engine/Engine.h"

namespace wordloop {

void FPSTarget::OnCreated() {
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
}

}  // namespace wordloop
