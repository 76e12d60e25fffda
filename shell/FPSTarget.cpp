#include "shell/FPSTarget.h"

#include "platform/engine/Engine.h"

namespace wordloop {

void FPSTarget::OnCreated() {
    engine::FramePolicy::SetVsync(0);
    engine::FramePolicy::SetFps(60);
}

}  // namespace wordloop
