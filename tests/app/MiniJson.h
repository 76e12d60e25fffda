/*
 * Parses a JSON text into a tree of values that tests then walk by key or index. Parsing is
 * recursive descent: one index is passed by reference through the helpers, and each leaves it just
 * past what it has read. Malformed text and failed lookups throw, so a test stops at the first
 * wrong assumption instead of reading a default.
 */
#pragma once
// Just enough JSON reading for checking automation dumps in tests.
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wordloop::testing {

// One value of any kind. Only the member that matches kind is filled; the others keep their
// defaults, so check kind before reading a member directly.
struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string string;
    std::vector<Json> array;
    std::map<std::string, Json> object;

    bool isNull() const { return kind == Kind::Null; }
    const Json& operator[](const std::string& key) const {
        if (kind != Kind::Object) {
            throw std::runtime_error("not an object, looking for " + key);
        }
        const auto it = object.find(key);
        if (it == object.end()) {
            throw std::runtime_error("no member " + key);
        }
        return it->second;
    }
    // Throws std::out_of_range past the end, and for any value that is not an array, since its
    // array is empty.
    const Json& operator[](std::size_t i) const { return array.at(i); }
    bool has(const std::string& key) const { return object.count(key) != 0; }
    // An element that is not a string gives an empty entry, so positions still match those in the
    // array.
    std::vector<std::string> strings() const {
        std::vector<std::string> out;
        for (const Json& j : array) {
            out.push_back(j.string);
        }
        return out;
    }

    static Json Parse(std::string_view text) {
        std::size_t i = 0;
        Json j = ParseValue(text, i);
        SkipSpace(text, i);
        // A text holds exactly one value: "1 2" stops after the 1 with the index at the 2 and
        // throws.
        if (i != text.size()) {
            throw std::runtime_error("trailing characters in JSON");
        }
        return j;
    }

  private:
    static void SkipSpace(std::string_view t, std::size_t& i) {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\t' || t[i] == '\r')) {
            ++i;
        }
    }
    static void Expect(std::string_view t, std::size_t& i, std::string_view word) {
        // Near the end of the text substr returns a shorter piece, which fails the comparison, so
        // a cut-off word throws too.
        if (t.substr(i, word.size()) != word) {
            throw std::runtime_error("bad JSON at " + std::to_string(i));
        }
        i += word.size();
    }
    static std::string ParseString(std::string_view t, std::size_t& i) {
        Expect(t, i, "\"");
        std::string out;
        while (i < t.size() && t[i] != '"') {
            if (t[i] == '\\') {
                ++i;
                // Uses at, so a text that ends right after a backslash throws.
                const char c = t.at(i);
                if (c == 'n') {
                    out += '\n';
                } else if (c == 't') {
                    out += '\t';
                } else if (c == 'r') {
                    out += '\r';
                } else if (c == 'u') {
                    out +=
                        static_cast<char>(std::stoi(std::string(t.substr(i + 1, 4)), nullptr, 16));
                    i += 4;
                } else {
                    out += c;
                }
                ++i;
            } else {
                out += t[i++];
            }
        }
        Expect(t, i, "\"");
        return out;
    }
    static Json ParseValue(std::string_view t, std::size_t& i) {
        SkipSpace(t, i);
        Json j;
        if (i >= t.size()) {
            throw std::runtime_error("JSON ends early");
        }
        const char c = t[i];
        if (c == 'n') {
            Expect(t, i, "null");
        } else if (c == 't') {
            Expect(t, i, "true");
            j.kind = Kind::Bool;
            j.boolean = true;
        } else if (c == 'f') {
            Expect(t, i, "false");
            j.kind = Kind::Bool;
        } else if (c == '"') {
            j.kind = Kind::String;
            j.string = ParseString(t, i);
        } else if (c == '[') {
            j.kind = Kind::Array;
            ++i;
            SkipSpace(t, i);
            // The empty array is handled first because the loop expects a value before it looks
            // for a comma or bracket. For the same reason "[1,]" throws: the bracket is then read
            // as a number.
            if (t.at(i) == ']') {
                ++i;
                return j;
            }
            for (;;) {
                j.array.push_back(ParseValue(t, i));
                SkipSpace(t, i);
                if (t.at(i) == ',') {
                    ++i;
                    continue;
                }
                Expect(t, i, "]");
                break;
            }
        } else if (c == '{') {
            j.kind = Kind::Object;
            ++i;
            SkipSpace(t, i);
            if (t.at(i) == '}') {
                ++i;
                return j;
            }
            for (;;) {
                SkipSpace(t, i);
                std::string key = ParseString(t, i);
                SkipSpace(t, i);
                Expect(t, i, ":");
                // If a key occurs twice, the later value replaces the earlier one.
                j.object[key] = ParseValue(t, i);
                SkipSpace(t, i);
                if (t.at(i) == ',') {
                    ++i;
                    continue;
                }
                Expect(t, i, "}");
                break;
            }
        } else {
            j.kind = Kind::Number;
            // strtod needs a terminated string, which a string_view does not promise, so the rest
            // of the text is copied.
            const std::string rest(t.substr(i));
            char* end = nullptr;
            j.number = std::strtod(rest.c_str(), &end);
            // Nothing was consumed, so the character starts no known kind of value. This is also
            // where stray punctuation ends up.
            if (end == rest.c_str()) {
                throw std::runtime_error("bad JSON number at " + std::to_string(i));
            }
            i += static_cast<std::size_t>(end - rest.c_str());
        }
        return j;
    }
};

}  // namespace wordloop::testing
