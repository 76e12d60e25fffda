/*
 * The constructor lets mkdtemp pick a unique name, path() and File() build on it, and the
 * destructor deletes the tree.
 */
#pragma once
// A private folder for one test's files, removed with everything in it at the end.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace wordloop::player {

class TempDir {
  public:
    explicit TempDir(const std::string& tag) {
        const char* base = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset: tag "a" then gives /tmp/wordloop-a-XXXXXX.
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                              "/wordloop-" + tag + "-XXXXXX";
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder like " + pattern);
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace wordloop::player
