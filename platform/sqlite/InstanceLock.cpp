#include "platform/sqlite/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Never one of the standard streams' numbers: with standard output closed, the game's output
// would go into the lock file instead of failing.
int OpenAboveStandardStreams(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0 || fd > STDERR_FILENO) {
        return fd;
    }
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
}

// An advisory flock: independent of the record locks SQLite takes on the database.
enum class Flock { Taken, Held, Failed };

Flock TryFlock(int fd) {
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        return Flock::Taken;
    }
    return errno == EWOULDBLOCK ? Flock::Held : Flock::Failed;
}

// The lock file may be removed by the game that held it as it quits: a lock on a file no
// longer at the path locks nothing, so the path must still name the locked file.
bool StillAtPath(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// A game that could make nothing beside the database locks the database itself.
bool DatabaseHeld(const std::string& path) {
    const int fd = OpenAboveStandardStreams(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    const bool held = TryFlock(fd) == Flock::Held;
    ::close(fd);
    return held;
}

}  // namespace

std::string InstanceLock::LockPath(const std::string& path) {
    std::error_code ec;
    // One name however the path is spelled (relative, through a link to the folder).
    fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec || full.empty()) {
        full = path;
    }
    return full.string() + ".lock";
}

std::unique_ptr<InstanceLock> InstanceLock::Take(const std::string& path, Result& result) {
    const std::string lockPath = LockPath(path);
    std::error_code ec;
    fs::create_directories(fs::path(lockPath).parent_path(), ec);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = OpenAboveStandardStreams(lockPath, O_RDWR | O_CREAT | O_NOFOLLOW);
        if (fd < 0) {
            break;
        }
        const Flock flock = TryFlock(fd);
        if (flock == Flock::Taken && StillAtPath(fd, lockPath)) {
            if (DatabaseHeld(path)) {
                ::close(fd);
                result = Result::HeldElsewhere;
                return nullptr;
            }
            result = Result::Taken;
            return std::unique_ptr<InstanceLock>(new InstanceLock(fd, lockPath));
        }
        ::close(fd);
        if (flock == Flock::Held) {
            result = Result::HeldElsewhere;
            return nullptr;
        }
        if (flock == Flock::Failed) {
            break;
        }
        // Removed by a game that just quit: take the next one.
    }
    // Nothing can be made beside the database (a read-only folder): lock the file itself.
    const int fd = OpenAboveStandardStreams(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        result = Result::NoFile;
        return nullptr;
    }
    const Flock flock = TryFlock(fd);
    if (flock != Flock::Taken) {
        ::close(fd);
        result = flock == Flock::Held ? Result::HeldElsewhere : Result::NoFile;
        return nullptr;
    }
    result = Result::Taken;
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd, {}));
}

InstanceLock::~InstanceLock() {
    if (!removeOnRelease_.empty() && StillAtPath(fd_, removeOnRelease_)) {
        // Removed while still held, so a game waiting on this file sees it is gone.
        ::unlink(removeOnRelease_.c_str());
    }
    ::close(fd_);
}

}  // namespace engine
