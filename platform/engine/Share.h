#pragma once
// Handing a short text on to wherever the player shares things: the front end decides (the
// desktop's clipboard, the browser's share sheet or clipboard). Every text is also kept, so
// tools and tests see what was shared on any front end, the headless one included.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ShareTarget {
  public:
    virtual ~ShareTarget() = default;
    virtual void Share(const std::string& text) = 0;
};

class Share {
  public:
    Share() = delete;

    // The front end's target; none (the default) keeps the texts only.
    static void SetTarget(std::unique_ptr<ShareTarget> target);
    static void Text(const std::string& text);
    // Every text shared in this process, oldest first.
    static const std::vector<std::string>& sent();
};

}  // namespace engine
