/*
 * Turns a screen description into one JSON text. ToJson() walks the description in a fixed key
 * order and drives a small writer whose calls append to a single string. The writer keeps no stack
 * of open brackets: one flag, fresh_, decides where commas go, so the caller must pair each
 * Begin() with the matching End() and put a Key() before each value in an object.
 */
#include "platform/engine/ScreenDescription.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

class Json {
  public:
    Json& Key(std::string_view key) {
        Comma();
        Quoted(key);
        out_ += ':';
        // The value after the colon must not get a comma, so the flag is set again after Comma()
        // cleared it.
        fresh_ = true;
        return *this;
    }
    Json& String(std::string_view s) {
        Comma();
        Quoted(s);
        return *this;
    }
    Json& Int(int64_t v) {
        Comma();
        out_ += std::to_string(v);
        return *this;
    }
    Json& Float(float v) {
        Comma();
        // JSON has no way to write NaN or infinity, so these become 0 and the text stays
        // parseable.
        if (!std::isfinite(v)) {
            out_ += '0';
            return *this;
        }
        char buf[32];
        // Without a precision, to_chars gives the shortest text that reads back as the same float,
        // with a point whatever the locale: 0.1f becomes 0.1.
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, ec == std::errc() ? end : buf);
        return *this;
    }
    Json& Bool(bool v) {
        Comma();
        out_ += v ? "true" : "false";
        return *this;
    }
    Json& Null() {
        Comma();
        out_ += "null";
        return *this;
    }
    Json& Begin(char bracket) {
        // The container is itself a value and may need a comma before it; only then is the flag
        // set for its first element.
        Comma();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }
    Json& End(char bracket) {
        out_ += bracket;
        // Cleared even for an empty container, so that whatever follows [] is preceded by a comma.
        fresh_ = false;
        return *this;
    }
    Json& Rect(const ScreenDescription::Rect& r) {
        // A rectangle is an array in the order x, y, width, height, without keys.
        Begin('[').Float(r.x).Float(r.y).Float(r.w).Float(r.h);
        return End(']');
    }
    Json& Strings(const std::vector<std::string>& strings) {
        Begin('[');
        for (const auto& s : strings) {
            String(s);
        }
        return End(']');
    }
    const std::string& str() const { return out_; }

  private:
    void Quoted(std::string_view s) {
        out_ += '"';
        for (const char c : s) {
            // Where char is signed, bytes from 0x80 up would be negative and pass for control
            // characters; as unsigned they are copied unchanged, which leaves UTF-8 text intact.
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out_ += buf;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }
    // A value after another in the same object or array is preceded by a comma.
    void Comma() {
        // For [1,2] the bracket sets the flag, 1 is written bare and clears it, and 2 then gets
        // the comma.
        if (!fresh_) {
            out_ += ',';
        }
        fresh_ = false;
    }
    std::string out_;
    bool fresh_ = true;
};

}  // namespace

std::string ToJson(const ScreenDescription& d) {
    Json json;
    json.Begin('{');
    json.Key("scene").String(d.scene);
    json.Key("panel").String(d.panel);
    json.Key("level").Int(d.level);
    json.Key("moves").Int(d.moves);
    json.Key("complete").Bool(d.complete);
    json.Key("hint").String(d.hint);
    json.Key("columns").Int(d.columns);
    json.Key("rows").Int(d.rows);
    json.Key("cells").Begin('[');
    for (const auto& c : d.cells) {
        json.Begin('{');
        json.Key("letter").String(c.letter);
        json.Key("column").Int(c.column);
        json.Key("row").Int(c.row);
        json.Key("found").Bool(c.found);
        json.Key("rect").Rect(c.rect);
        json.End('}');
    }
    json.End(']');
    json.Key("words").Begin('[');
    for (const auto& w : d.words) {
        json.Begin('{');
        json.Key("text").String(w.text);
        json.Key("found").Bool(w.found);
        json.End('}');
    }
    json.End(']');
    json.Key("texts").Strings(d.texts);
    json.Key("controls").Begin('[');
    for (const auto& c : d.controls) {
        json.Begin('{');
        json.Key("kind").String(c.kind == ScreenDescription::Control::Kind::Slider ? "slider"
                                                                                   : "button");
        json.Key("name").String(c.name);
        json.Key("label").String(c.label);
        json.Key("enabled").Bool(c.enabled);
        json.Key("value").Float(c.value);
        json.Key("rect").Rect(c.rect);
        json.End('}');
    }
    json.End(']');
    json.Key("cursor");
    // The key is already written, so a missing cursor has to give null; leaving the value out
    // would break the JSON.
    if (d.cursor) {
        json.Begin('{');
        json.Key("column").Int(d.cursor->column);
        json.Key("row").Int(d.cursor->row);
        json.End('}');
    } else {
        json.Null();
    }
    json.Key("announcements").Strings(d.announcements);
    json.End('}');
    return json.str();
}

}  // namespace engine
