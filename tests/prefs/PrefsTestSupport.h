/*
 * Gives the preferences tests a temporary folder, direct SQLite access and small file helpers,
 * joined in the PrefsTest fixture. A test typically opens the store under test on File(), then
 * uses RawDb to prepare or inspect the same file over a separate connection. The fixture also
 * silences and drains the shared log, so a test can assert exactly which lines it caused. Stores
 * and connections local to a test body close before the fixture deletes the folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace engine::testing {

namespace fs = std::filesystem;

// A fresh folder per test, removed with everything in it afterwards.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "wl-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A plain second connection, for making files by hand and checking what reached the disk.
class RawDb {
  public:
    explicit RawDb(const fs::path& path) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open(path.c_str(), &raw);
        // Owned before the check, because SQLite usually returns a handle even when opening fails,
        // and that handle must be closed too.
        db_.reset(raw);
        if (rc != SQLITE_OK) {
            throw std::runtime_error("cannot open " + path.string());
        }
        // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(raw, 5000);
    }

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // Copied first, since the message belongs to SQLite and is freed on the next line.
            const std::string message = error != nullptr ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + message);
        }
    }

    // The first column of the first row as text ("" when there is no row).
    std::string Text(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_.get()));
        }
        // Finalizes the statement on every way out; an unfinalized one would keep sqlite3_close
        // from closing the connection.
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(
            raw, &sqlite3_finalize);
        if (sqlite3_step(raw) != SQLITE_ROW) {
            return {};
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        // The text belongs to the statement, so it is copied into the result before the statement
        // is finalized. SQL NULL also gives "".
        return text != nullptr ? text : "";
    }

  private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every file in `dir`, by name.
inline std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Each case starts with a quiet, empty log and its own folder.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // Discards lines left unread by earlier tests.
        Log::TakeNewLines();
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    fs::path File() const { return dir_.path() / "prefs.sqlite3"; }

    TempDir dir_;
};

}  // namespace engine::testing
