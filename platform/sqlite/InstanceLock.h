#pragma once
// One running game per preferences file: a second one on the same file would overwrite the
// first one's progress with its own older values.
#include <memory>
#include <string>

namespace engine {

class InstanceLock {
  public:
    enum class Result { Taken, HeldElsewhere, NoFile };
    // Takes the lock on the file at `path` for as long as the returned object lives (the
    // kernel drops it when the process ends, however it ends). NoFile when there is no
    // regular file to lock (the store then runs in memory and keeps nothing).
    static std::unique_ptr<InstanceLock> Take(const std::string& path, Result& result);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
