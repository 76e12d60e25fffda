// The real tree against the README's layer block: every source file of a layered folder, every
// include in it, each fault named by file, line and include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/layers/IncludeScan.h"
#include "tests/layers/LayerMap.h"

namespace wordloop::layers {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = WORDLOOP_SOURCE_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsSource(const fs::path& path) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".c", ".cc", ".cpp"};
    return kExtensions.contains(path.extension().string());
}

// Every source file under the folders that hold layers, relative to the source root, sorted.
std::vector<std::string> LayeredSources(const LayerMap& map) {
    std::vector<std::string> files;
    for (const std::string& root : map.Roots()) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / root)) {
            if (entry.is_regular_file() && IsSource(entry.path())) {
                files.push_back(entry.path().lexically_relative(kRoot).generic_string());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A quoted include names a file beside the includer if there is one, else one from the root.
std::string Resolve(const std::string& includer, const std::string& target) {
    const fs::path beside = fs::path(includer).parent_path() / target;
    return fs::exists(kRoot / beside) ? beside.lexically_normal().generic_string() : target;
}

class SourceTree : public ::testing::Test {
  protected:
    // Each fault as "file:line: #include ...: why", for the failure message.
    template <typename Judge>
    std::vector<std::string> Faults(Judge judge) {
        std::vector<std::string> faults;
        for (const std::string& file : files) {
            for (const IncludeLine& include : ScanIncludes(ReadFile(kRoot / file))) {
                if (const std::optional<std::string> why = judge(file, include)) {
                    const std::string shown =
                        include.angled ? "<" + include.target + ">" : "\"" + include.target + "\"";
                    faults.push_back(file + ":" + std::to_string(include.line) + ": #include " +
                                     shown + ": " + *why);
                }
            }
        }
        return faults;
    }

    static std::string Listed(const std::vector<std::string>& faults) {
        std::string text;
        for (const std::string& fault : faults) {
            text += "\n  " + fault;
        }
        return text;
    }

    const LayerMap map = LayerMap::FromReadme(ReadFile(kRoot / "README.md"));
    const std::vector<std::string> files = LayeredSources(map);
};

TEST_F(SourceTree, EveryFileOfALayeredFolderBelongsToALayer) {
    ASSERT_FALSE(files.empty());
    std::vector<std::string> strays;
    for (const std::string& file : files) {
        if (!map.LayerOf(file)) {
            strays.push_back(file + ": in no layer of the README's layer block");
        }
    }
    EXPECT_TRUE(strays.empty()) << Listed(strays);
}

TEST_F(SourceTree, NoQuotedIncludeReachesAHigherOrSiblingLayer) {
    const std::vector<std::string> faults =
        Faults([this](const std::string& file, const IncludeLine& include) {
            return include.angled ? std::nullopt
                                  : map.JudgeQuoted(file, Resolve(file, include.target));
        });
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// The engine among them: it includes the standard library and nothing else.
TEST_F(SourceTree, OnlyTheFrontEndsIncludeHeadersBeyondTheStandardLibrary) {
    const std::vector<std::string> faults =
        Faults([this](const std::string& file, const IncludeLine& include) {
            return include.angled ? map.JudgeAngled(file, include.target) : std::nullopt;
        });
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

}  // namespace
}  // namespace wordloop::layers
