#pragma once
// A component that writes its calls to a shared log ("name:OnCreated", ...) and runs optional
// hooks, to check when and in which order the engine calls components.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace enginetest {

using CallLog = std::vector<std::string>;

class Probe : public engine::CopyableComponent<Probe> {
  public:
    Probe(CallLog& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}

    std::function<void(Probe&)> onCreated;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;

    void OnCreated() override { Record("OnCreated", onCreated); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void OnDestroyed() override { log_->push_back(tag_ + ":OnDestroyed"); }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

  private:
    void Record(const char* what, const std::function<void(Probe&)>& hook) {
        log_->push_back(tag_ + ":" + what);
        if (hook) {
            hook(*this);
        }
    }
    CallLog* log_;
    std::string tag_;
};

// Count of log entries equal to `entry`.
inline int Count(const CallLog& log, const std::string& entry) {
    int n = 0;
    for (const auto& e : log) {
        n += e == entry ? 1 : 0;
    }
    return n;
}

// Index of the first entry equal to `entry`, or -1.
inline int IndexOf(const CallLog& log, const std::string& entry) {
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] == entry) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace enginetest
