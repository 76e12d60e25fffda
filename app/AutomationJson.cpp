/*
 * Builds JSON by appending to one string, with two flags instead of a stack to place the commas.
 * Keys, values and opening brackets go through Separate; closing brackets do not. Callers must
 * pair each Begin with its End and put a Key before each value in an object, as nothing here
 * checks it.
 */
#include "app/AutomationJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace wordloop::automation {

// In {"a":1,"b":2} the first key gets no comma, 1 follows its key and only clears afterKey_, and
// the second key gets the comma.
void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_) {
        out_ += ',';
    }
    first_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // The closed object is itself an element of its parent, so the next sibling needs a comma,
    // even after an empty {}.
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    Separate();
    Quoted(key);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view s) {
    Separate();
    Quoted(s);
    return *this;
}

namespace {

// The length of the well-formed UTF-8 sequence starting at `i` (a lead byte of 0x80 or more),
// or 0 when it is not one: overlong forms, surrogates and code points past U+10FFFF included.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has special limits: after E0 a value below A0 would be overlong,
        // and after ED one above 9F would be a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text is not read past
    // it.
    if (i + length > s.size() || at(i + 1) < low || at(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

void JsonWriter::Quoted(std::string_view s) {
    out_ += '"';
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            // Raw bytes (a file name, a library's message) become U+FFFD: a dump is always
            // valid UTF-8.
            const std::size_t length = Utf8SequenceAt(s, i);
            if (length == 0) {
                // Replaces this one byte only; the loop then tries the next byte as a fresh start.
                out_ += "\ufffd";
            } else {
                out_.append(s.substr(i, length));
                // The loop's own ++i covers the last byte, so a 3-byte sequence adds 2 here.
                i += length - 1;
            }
            continue;
        }
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (u < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", u);
                    out_ += buf;
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}

JsonWriter& JsonWriter::Int(int64_t v) {
    Separate();
    out_ += std::to_string(v);
    return *this;
}

// The shortest text that reads back as the same value of its own type (float or double).
template <class T>
JsonWriter& JsonWriter::Shortest(T v) {
    // JSON has no NaN or infinity. Null() calls Separate() itself, so this test must come before
    // the call below.
    if (!std::isfinite(v)) {
        return Null();
    }
    Separate();
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, ec == std::errc() ? end : buf);
    return *this;
}

JsonWriter& JsonWriter::Float(float v) {
    return Shortest(v);
}

JsonWriter& JsonWriter::Double(double v) {
    return Shortest(v);
}

JsonWriter& JsonWriter::Bool(bool v) {
    Separate();
    out_ += v ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}

}  // namespace wordloop::automation
