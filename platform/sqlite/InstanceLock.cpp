#include "platform/sqlite/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

// An advisory flock on the database file itself: no extra file beside it, and independent
// of the record locks SQLite takes on the same file.
std::unique_ptr<InstanceLock> InstanceLock::Take(const std::string& path, Result& result) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result = Result::NoFile;
        return nullptr;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        result = errno == EWOULDBLOCK ? Result::HeldElsewhere : Result::NoFile;
        ::close(fd);
        return nullptr;
    }
    result = Result::Taken;
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
    ::close(fd_);
}

}  // namespace engine
