#pragma once
#include "platform/engine/Component.h"

namespace wordloop {

// The application's frame-rate policy, applied once when created: no vertical sync, 60 fps.
class FPSTarget : public engine::Component {
  public:
    void OnCreated() override;
};

}  // namespace wordloop
