#pragma once
// One running game per preferences file: a second one on the same file would overwrite the
// first one's progress with its own older values.
#include <memory>
#include <string>
#include <utility>

namespace engine {

class InstanceLock {
  public:
    enum class Result { Taken, HeldElsewhere, NoFile };
    // Takes the lock for the database at `path` for as long as the returned object lives (the
    // kernel drops it when the process ends, however it ends). The lock is a file of its own,
    // LockPath(path), made (with its folders) when missing: the database itself may not exist
    // yet, and a salvage renames it. Where nothing can be made beside the database, the
    // database file itself is locked. NoFile when neither can be opened (the store then runs
    // in memory or read-only and writes nothing).
    static std::unique_ptr<InstanceLock> Take(const std::string& path, Result& result);
    static std::string LockPath(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

  private:
    InstanceLock(int fd, std::string removeOnRelease)
        : fd_(fd), removeOnRelease_(std::move(removeOnRelease)) {}
    int fd_;
    std::string removeOnRelease_;  // the lock file, removed while still held
};

}  // namespace engine
