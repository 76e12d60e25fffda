#pragma once
// A small JSON writer for the automation dump: one object on one line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wordloop::automation {

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The next member's name (inside an object).
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view s);
    JsonWriter& Int(int64_t v);
    JsonWriter& Float(float v);    // shortest form that reads back as the same float
    JsonWriter& Double(double v);  // same for doubles; non-finite numbers become null
    JsonWriter& Bool(bool v);
    JsonWriter& Null();

    const std::string& str() const { return out_; }

  private:
    template <class T>
    JsonWriter& Shortest(T v);
    void Separate();
    void Quoted(std::string_view s);
    std::string out_;
    bool first_ = true;  // nothing written yet at this nesting level
    bool afterKey_ = false;
};

}  // namespace wordloop::automation
