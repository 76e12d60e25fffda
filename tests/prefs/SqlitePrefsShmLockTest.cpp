// Another process holding the -wal index's locks (stopped in the middle of a read, or of
// rebuilding the index): SQLite's own retry inside those locks must not freeze a frame.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/sqlite/SqlitePrefs.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

// A child process that takes write locks on bytes [first, first + count) of `file` and then
// waits, stopped, until it is killed.
class LockHolder {
  public:
    LockHolder(const fs::path& file, off_t first, off_t count) {
        int ready[2];
        if (::pipe(ready) != 0) {
            throw std::runtime_error("pipe");
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const int fd = ::open(file.c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = first;
            lock.l_len = count;
            const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? '1' : '0';
            if (::write(ready[1], &ok, 1) != 1) {
                ::_exit(1);
            }
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char ok = '0';
        taken_ = ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool taken() const { return taken_; }
    void Release() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    bool taken_ = false;
};

using Clock = std::chrono::steady_clock;

// Finding: with another process holding the read marks, every frame with a pending write took
// SQLite's ten-second retry, and at launch the first frame came ten seconds late.
TEST_F(PrefsTest, LocksOnTheJournalIndexNeverFreezeAFrame) {
    struct Case {
        const char* name;
        off_t first;
        off_t count;
    };
    // The -shm's lock bytes: 120 the writer, 121 the checkpointer, 122 recovery, 123 to 127
    // the read marks.
    const Case cases[] = {{"the read marks", 123, 5},
                          {"the read marks, checkpoint and recovery", 121, 7},
                          {"every lock", 120, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        {
            const auto first = OpenSqlitePrefs(File().string());
            first->SetInt("level", 4);
        }
        RawDb keepsTheIndex(File());  // so the -shm outlives the store below
        keepsTheIndex.Text("SELECT count(*) FROM prefs");
        const auto running = OpenSqlitePrefs(File().string());
        running->GetInt("level", 1);
        ASSERT_TRUE(fs::exists(File().string() + "-shm"));
        LockHolder holder(File().string() + "-shm", c.first, c.count);
        ASSERT_TRUE(holder.taken());

        // A hang check with a wide margin, not a speed figure (that is the store benchmark's):
        // SQLite's own retry takes about ten seconds.
        constexpr auto kFrozen = std::chrono::seconds(6);
        auto start = Clock::now();
        running->SetInt("level", 5);
        running->Flush();
        EXPECT_LT(Clock::now() - start, kFrozen) << "a frame froze";
        EXPECT_FALSE(running->Status().pending.empty());
        EXPECT_FALSE(running->Status().problem.empty());
        start = Clock::now();
        const auto launched = OpenSqlitePrefs(File().string());
        launched->GetInt("level", 1);
        launched->Flush();
        EXPECT_LT(Clock::now() - start, kFrozen) << "the launch froze";
        holder.Release();
        for (int frame = 0; frame < 2000 && !running->Status().pending.empty(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            running->Flush();
        }
        EXPECT_TRUE(running->Status().pending.empty());
        EXPECT_EQ(keepsTheIndex.Text("SELECT value FROM prefs WHERE key = 'level'"), "5");
        Log::TakeNewLines();
    }
}

}  // namespace
}  // namespace engine::testing
