/*
 * Writes a screen description as one JSON object, key by key in a fixed order, through chained
 * calls on a single writer. Each object or array opened is closed before the next key, and the
 * helpers do the same for rectangles and lists of strings. The description is only read.
 */
#include "app/ScreenDescriptionJson.h"

#include "app/AutomationJson.h"

namespace wordloop {
namespace {

using Description = engine::ScreenDescription;
using automation::JsonWriter;

void WriteRect(JsonWriter& json, const char* key, const Description::Rect& r) {
    json.Key(key).BeginArray().Float(r.x).Float(r.y).Float(r.w).Float(r.h).EndArray();
}

void WriteStrings(JsonWriter& json, const char* key, const std::vector<std::string>& strings) {
    // An empty list still writes its key with an empty array, so a reader finds the key in every
    // case.
    json.Key(key).BeginArray();
    for (const auto& s : strings) {
        json.String(s);
    }
    json.EndArray();
}

}  // namespace

std::string ScreenDescriptionJson(const Description& d) {
    JsonWriter json;
    json.BeginObject();
    json.Key("scene").String(d.scene);
    json.Key("panel").String(d.panel);
    json.Key("level").Int(d.level);
    json.Key("moves").Int(d.moves);
    json.Key("complete").Bool(d.complete);
    json.Key("hint").String(d.hint);
    json.Key("columns").Int(d.columns);
    json.Key("rows").Int(d.rows);
    json.Key("cells").BeginArray();
    // Cells go out as one flat list, each with its own column and row, so a reader need not work
    // them out from the index.
    for (const auto& c : d.cells) {
        json.BeginObject();
        json.Key("letter").String(c.letter);
        json.Key("column").Int(c.column);
        json.Key("row").Int(c.row);
        json.Key("found").Bool(c.found);
        WriteRect(json, "rect", c.rect);
        json.EndObject();
    }
    json.EndArray();
    json.Key("words").BeginArray();
    for (const auto& w : d.words) {
        json.BeginObject().Key("text").String(w.text).Key("found").Bool(w.found).EndObject();
    }
    json.EndArray();
    WriteStrings(json, "texts", d.texts);
    json.Key("controls").BeginArray();
    for (const auto& c : d.controls) {
        // Anything that is not a slider is written as "button", so a new kind needs its own case
        // here.
        const bool slider = c.kind == Description::Control::Kind::Slider;
        json.BeginObject();
        json.Key("kind").String(slider ? "slider" : "button");
        json.Key("name").String(c.name);
        json.Key("label").String(c.label);
        json.Key("enabled").Bool(c.enabled);
        json.Key("value").Float(c.value);
        WriteRect(json, "rect", c.rect);
        json.EndObject();
    }
    json.EndArray();
    // The key is written first and exactly one branch supplies its value; a branch that wrote
    // nothing would leave the JSON malformed.
    json.Key("cursor");
    if (d.cursor) {
        json.BeginObject().Key("column").Int(d.cursor->column).Key("row").Int(d.cursor->row);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("focus");
    // No focus becomes null, whereas an empty panel or hint stays an empty string.
    if (d.focus.empty()) {
        json.Null();
    } else {
        json.String(d.focus);
    }
    WriteStrings(json, "announcements", d.announcements);
    json.EndObject();
    return json.str();
}

}  // namespace wordloop
