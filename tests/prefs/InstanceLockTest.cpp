// One game per preferences file, whatever state the file is in when the games start.
#include "platform/sqlite/InstanceLock.h"

#include <functional>

#include "tests/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

using Result = InstanceLock::Result;

class InstanceLockTest : public PrefsTest {
  protected:
    std::unique_ptr<InstanceLock> Take(const fs::path& path, Result expected) {
        Result result = Result::NoFile;
        std::unique_ptr<InstanceLock> lock = InstanceLock::Take(path.string(), result);
        EXPECT_EQ(result, expected);
        EXPECT_EQ(lock != nullptr, expected == Result::Taken);
        return lock;
    }
};

// Finding: on a first launch there was no file to lock, and a salvage moved the locked file
// away, so a second game ran beside the first.
TEST_F(InstanceLockTest, ASecondGameIsRefusedWhateverHappensToTheDatabase) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> before;  // makes the state, names the file
        std::function<void(const fs::path& file)> whileHeld;
    };
    const auto store = [](const fs::path& dir) {
        const fs::path file = dir / "prefs.sqlite3";
        RawDb(file).Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
        return file;
    };
    const Case cases[] = {
        {"no file yet", [](const fs::path& dir) { return dir / "prefs.sqlite3"; }, nullptr},
        {"no folder yet", [](const fs::path& dir) { return dir / "a" / "b" / "prefs.sqlite3"; },
         nullptr},
        {"a store", store, nullptr},
        {"a store moved aside and made afresh", store,
         [](const fs::path& file) {
             fs::rename(file, file.string() + ".corrupt-1");
             RawDb(file).Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)");
         }},
        {"a store made while the first game runs", [](const fs::path& dir) { return dir / "p"; },
         [](const fs::path& file) { RawDb(file).Exec("CREATE TABLE t (a)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = c.before(dir_.path());
        {
            const std::unique_ptr<InstanceLock> first = Take(file, Result::Taken);
            if (c.whileHeld) {
                c.whileHeld(file);
            }
            Take(file, Result::HeldElsewhere);
            // However the path is spelled.
            Take(fs::relative(file), Result::HeldElsewhere);
        }
        EXPECT_FALSE(fs::exists(InstanceLock::LockPath(file.string())))
            << "the lock file is left behind";
        Take(file, Result::Taken);
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
    }
}

}  // namespace
}  // namespace engine::testing
