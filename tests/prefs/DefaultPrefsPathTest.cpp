/*
 * Checks how the default preferences path is derived from XDG_DATA_HOME and HOME, and that opening
 * a store there creates missing folders. The environment belongs to the whole process, so each
 * change goes through a scoped guard that restores the old value. The second test points the data
 * directory into its own temporary folder, which keeps the player's real file out of it.
 */
#include <cstdlib>
#include <optional>

#include "platform/sqlite/SqlitePrefs.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before Apply, because setenv may invalidate the pointer getenv returned.
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Held as a bare pointer, so the name must outlive the guard; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultPrefsPathTest, FollowsTheXdgDataDirectory) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // An unset, empty or relative data directory falls back to HOME; with neither variable set the
    // path is empty.
    const Case cases[] = {
        {"/data/home", "/home/player", "/data/home/wordloop/prefs.sqlite3"},
        {std::nullopt, "/home/player", "/home/player/.local/share/wordloop/prefs.sqlite3"},
        {"", "/home/player", "/home/player/.local/share/wordloop/prefs.sqlite3"},
        {"relative/dir", "/home/player", "/home/player/.local/share/wordloop/prefs.sqlite3"},
        {"/data/home", std::nullopt, "/data/home/wordloop/prefs.sqlite3"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
        const ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultPrefsPath(), c.expected);
    }
}

TEST_F(PrefsTest, OpeningTheDefaultPathMakesItsFolders) {
    const fs::path dataHome = dir_.path() / "not" / "yet";
    const ScopedEnv env("XDG_DATA_HOME", dataHome.string());
    // The temporary store is destroyed at the end of this statement, so the second open must find
    // 2 in the file rather than the default 1.
    OpenSqlitePrefs(DefaultPrefsPath())->SetInt("level", 2);
    EXPECT_TRUE(fs::is_regular_file(dataHome / "wordloop" / "prefs.sqlite3"));
    EXPECT_EQ(OpenSqlitePrefs(DefaultPrefsPath())->GetInt("level", 1), 2);
    EXPECT_TRUE(Log::TakeNewLines().empty());
}

}  // namespace
}  // namespace engine::testing
