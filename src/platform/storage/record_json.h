// Records as JSON. A record lists its fields once, in a Fields function that serves both reading and
// writing (and reading a field by name):
//
//   struct Point {
//     float x = 0, y = 0;
//     template <class V> void Fields(V& v) { v("x", x); v("y", y); }
//   };
//
// Writing puts the keys in declaration order. A derived record calls its base's Fields first, so the
// base's keys come first. Field kinds: bool, integers (enums as their number), float, double,
// std::string, std::vector and std::array of any kind, Vec2/Vec3/Vec4/Quat as {"x","y","z","w"},
// Color as {"r","g","b","a"}, and nested records. A byte array (std::vector<uint8_t>) is an array of
// numbers 0..255.
//
// Reading ignores unknown keys and keeps the default of a field whose key is missing or whose value
// is of another kind (a string for a number, 300 for a byte, 1.5 for an int). Such values are
// reported in JsonReadOptions::notes, not logged: old files of other versions rely on them. NaN and
// infinity (and floats too large for a float) are refused: by default the field keeps its default,
// with a note and one warning in the log; with `strict` the whole record fails.
#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/storage/json_value.h"
#include "platform/storage/result.h"

namespace kb {

// Larger than any save or mod file the game writes (their pictures are number arrays, about four
// bytes of text per byte). The parsed form takes about 16 bytes per number on top.
inline constexpr size_t kMaxRecordJsonBytes = 64u * 1024u * 1024u;
// Deeper than any record of the game nests.
inline constexpr int kMaxRecordJsonDepth = 64;

struct JsonReadOptions {
  // Fail the whole record on a non-finite number instead of keeping the field's default.
  bool strict = false;
  size_t maxBytes = kMaxRecordJsonBytes;
  int maxDepth = kMaxRecordJsonDepth;
  // When set, receives one line per value that kept its default ("points[2].x: ...").
  std::vector<std::string>* notes = nullptr;
};

namespace json {
// Only used to recognise records: anything with a Fields function that accepts a visitor.
struct FieldProbe {
  template <class T>
  void operator()(const char*, T&) {}
};
}  // namespace json

template <class T>
concept JsonRecord = requires(T& record, json::FieldProbe& probe) {
  record.Fields(probe);
};

namespace json {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class>
inline constexpr bool kUnsupportedField = false;

// The state of one read: where it is (for notes), what it has refused, and whether it failed.
class ReadContext {
 public:
  explicit ReadContext(const JsonReadOptions& options) : options_(options) {}

  void EnterKey(std::string_view key);
  void EnterIndex(size_t index);
  void Leave();

  void WrongKind(Node found, const char* expected);
  void NonFinite();
  void Note(std::string_view what);

  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  int Refused() const { return wrongKinds_ + nonFinite_; }
  // Logs one warning when non-finite numbers were refused in a lenient read.
  void Finish() const;

 private:
  // The path is kept as segments and spelt out only for a note: building text for every element
  // of a large array would cost more than reading it.
  struct Segment {
    std::string_view key;  // empty for an array index
    size_t index = 0;
  };
  std::string Path() const;

  const JsonReadOptions& options_;
  std::vector<Segment> path_;
  std::string failure_;
  std::string firstNonFinite_;
  int wrongKinds_ = 0;
  int nonFinite_ = 0;
};

// Adds the writer's notes to `notes` and logs one warning when it wrote non-finite numbers.
void FinishWrite(const Writer& writer, std::vector<std::string>* notes);

template <class T>
void WriteValue(Writer& writer, const T& value);
template <class T>
void ReadValue(ReadContext& context, Node node, T& out);

class FieldWriter {
 public:
  explicit FieldWriter(Writer& writer) : writer_(writer) {}
  template <class T>
  void operator()(const char* key, T& value) {
    writer_.Key(key);
    WriteValue(writer_, value);
  }

 private:
  Writer& writer_;
};

class FieldReader {
 public:
  FieldReader(ReadContext& context, Node object) : context_(context), object_(object) {}
  template <class T>
  void operator()(const char* key, T& value) {
    if (context_.Failed()) return;
    Node member = object_.Find(key);
    if (!member) return;  // missing: the default stays
    context_.EnterKey(key);
    ReadValue(context_, member, value);
    context_.Leave();
  }

 private:
  ReadContext& context_;
  Node object_;
};

// Vectors, quaternions and colours are objects of named float components.
using FloatPart = std::pair<const char*, const float*>;
using FloatSlot = std::pair<const char*, float*>;

inline void WriteFloats(Writer& writer, std::initializer_list<FloatPart> parts) {
  writer.StartObject();
  for (auto [key, value] : parts) {
    writer.Key(key);
    writer.Float(*value);
  }
  writer.EndObject();
}

inline void ReadFloats(ReadContext& context, Node node, std::initializer_list<FloatSlot> slots) {
  if (!node.IsObject()) return context.WrongKind(node, "an object");
  for (auto [key, value] : slots) {
    Node member = node.Find(key);
    if (!member) continue;
    context.EnterKey(key);
    ReadValue(context, member, *value);
    context.Leave();
  }
}

template <class T>
bool ReadInteger(Node node, T& out) {
  if constexpr (std::is_signed_v<T>) {
    int64_t value;
    if (!node.GetInt64(&value) || !std::in_range<T>(value)) return false;
    out = static_cast<T>(value);
  } else {
    uint64_t value;
    if (!node.GetUint64(&value) || !std::in_range<T>(value)) return false;
    out = static_cast<T>(value);
  }
  return true;
}

template <class T>
void WriteValue(Writer& writer, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    writer.Bool(value);
  } else if constexpr (std::is_enum_v<T>) {
    WriteValue(writer, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    writer.Int(value);
  } else if constexpr (std::is_integral_v<T>) {
    writer.Uint(value);
  } else if constexpr (std::is_same_v<T, float>) {
    writer.Float(value);
  } else if constexpr (std::is_same_v<T, double>) {
    writer.Double(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    writer.String(value);
  } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
    writer.StartArray();
    for (const auto& element : value) WriteValue(writer, element);
    writer.EndArray();
  } else if constexpr (std::is_same_v<T, Vec2>) {
    WriteFloats(writer, {{"x", &value.x}, {"y", &value.y}});
  } else if constexpr (std::is_same_v<T, Vec3>) {
    WriteFloats(writer, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}});
  } else if constexpr (std::is_same_v<T, Vec4> || std::is_same_v<T, Quat>) {
    WriteFloats(writer, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
  } else if constexpr (std::is_same_v<T, Color>) {
    WriteFloats(writer, {{"r", &value.r}, {"g", &value.g}, {"b", &value.b}, {"a", &value.a}});
  } else if constexpr (JsonRecord<T>) {
    writer.StartObject();
    FieldWriter fields(writer);
    // Fields serves reading too, so it takes the record by non-const reference; writing only reads.
    const_cast<T&>(value).Fields(fields);
    writer.EndObject();
  } else {
    static_assert(kUnsupportedField<T>, "this field kind has no JSON form");
  }
}

template <class T>
void ReadValue(ReadContext& context, Node node, T& out) {
  // Refused whatever the field's kind, so that a strict read fails on any NaN it meets.
  if (node.IsNonFinite()) return context.NonFinite();
  if constexpr (std::is_same_v<T, bool>) {
    if (node.IsBool())
      out = node.GetBool();
    else
      context.WrongKind(node, "true or false");
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (ReadInteger(node, raw))
      out = static_cast<T>(raw);
    else
      context.WrongKind(node, "an integer");
  } else if constexpr (std::is_integral_v<T>) {
    if (!ReadInteger(node, out)) context.WrongKind(node, "an integer in range");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!node.IsNumber()) return context.WrongKind(node, "a number");
    double value = node.GetDouble();
    // Beyond the type's range the conversion is undefined; it would be infinity anyway.
    if (std::is_same_v<T, float> && std::abs(value) > double(FLT_MAX)) return context.NonFinite();
    out = static_cast<T>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (node.IsString())
      out.assign(node.GetString());
    else
      context.WrongKind(node, "a string");
  } else if constexpr (IsVector<T>::value) {
    if (!node.IsArray()) return context.WrongKind(node, "an array");
    T elements;
    elements.reserve(node.Size());
    for (size_t i = 0; i < node.Size() && !context.Failed(); i++) {
      typename T::value_type element{};
      context.EnterIndex(i);
      ReadValue(context, node.At(i), element);
      context.Leave();
      elements.push_back(std::move(element));
    }
    out = std::move(elements);
  } else if constexpr (IsStdArray<T>::value) {
    if (!node.IsArray()) return context.WrongKind(node, "an array");
    if (node.Size() != out.size()) context.Note("the array's length differs; extra elements are ignored");
    for (size_t i = 0; i < node.Size() && i < out.size() && !context.Failed(); i++) {
      context.EnterIndex(i);
      ReadValue(context, node.At(i), out[i]);
      context.Leave();
    }
  } else if constexpr (std::is_same_v<T, Vec2>) {
    ReadFloats(context, node, {{"x", &out.x}, {"y", &out.y}});
  } else if constexpr (std::is_same_v<T, Vec3>) {
    ReadFloats(context, node, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}});
  } else if constexpr (std::is_same_v<T, Vec4> || std::is_same_v<T, Quat>) {
    ReadFloats(context, node, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}, {"w", &out.w}});
  } else if constexpr (std::is_same_v<T, Color>) {
    ReadFloats(context, node, {{"r", &out.r}, {"g", &out.g}, {"b", &out.b}, {"a", &out.a}});
  } else if constexpr (JsonRecord<T>) {
    if (!node.IsObject()) return context.WrongKind(node, "an object");
    FieldReader fields(context, node);
    out.Fields(fields);
  } else {
    static_assert(kUnsupportedField<T>, "this field kind has no JSON form");
  }
}

// Writes one field's value, found by key, as JSON text.
class NamedFieldWriter {
 public:
  explicit NamedFieldWriter(std::string_view name) : name_(name) {}
  template <class T>
  void operator()(const char* key, T& value) {
    if (found_ || name_ != key) return;
    Writer writer;
    WriteValue(writer, value);
    found_ = writer.Take();
  }
  std::optional<std::string>& Found() { return found_; }

 private:
  std::string_view name_;
  std::optional<std::string> found_;
};

class AllFieldsWriter {
 public:
  template <class T>
  void operator()(const char* key, T& value) {
    Writer writer;
    WriteValue(writer, value);
    fields_.emplace_back(key, writer.Take());
  }
  std::vector<std::pair<std::string, std::string>>& Fields() { return fields_; }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// Reads one field, found by key, from a parsed value.
class NamedFieldReader {
 public:
  NamedFieldReader(ReadContext& context, std::string_view name, Node value)
      : context_(context), name_(name), value_(value) {}
  template <class T>
  void operator()(const char* key, T& field) {
    if (found_ || name_ != key) return;
    found_ = true;
    context_.EnterKey(key);
    ReadValue(context_, value_, field);
    context_.Leave();
  }
  bool Found() const { return found_; }

 private:
  ReadContext& context_;
  std::string_view name_;
  Node value_;
  bool found_ = false;
};

}  // namespace json

// The record as one line of compact JSON, keys in declaration order. Non-finite numbers are
// written as 0; each one adds a line to `notes` (when given) and the write logs one warning.
template <JsonRecord T>
std::string ToJson(const T& record, std::vector<std::string>* notes = nullptr) {
  json::Writer writer;
  json::WriteValue(writer, record);
  json::FinishWrite(writer, notes);
  return writer.Take();
}

// Reads `text` into `record`, whose fields keep their values where the text has none usable. An
// error (bad JSON, too large or deep, not an object, a non-finite number when strict) may leave the
// record partly read.
template <JsonRecord T>
Status ReadJson(std::string_view text, T& record, const JsonReadOptions& options = {}) {
  auto document = json::Document::Parse(text, options.maxBytes, options.maxDepth);
  if (!document) return Error{document.ErrorMessage()};
  json::Node root = document.Value().Root();
  if (!root.IsObject()) return Error{"JSON: the text is not an object"};
  json::ReadContext context(options);
  json::ReadValue(context, root, record);
  if (context.Failed()) return Error{context.Failure()};
  context.Finish();
  return Done{};
}

// A new record (its defaults) read from `text`.
template <JsonRecord T>
Result<T> FromJson(std::string_view text, const JsonReadOptions& options = {}) {
  T record{};
  Status status = ReadJson(text, record, options);
  if (!status) return Error{status.ErrorMessage()};
  return record;
}

// The JSON text of the field whose key is `name` (the first one, if a derived record repeats a
// base's key), e.g. "1.5", "\"text\"" or "{\"x\":1,\"y\":2}".
template <JsonRecord T>
Result<std::string> GetField(const T& record, std::string_view name) {
  json::NamedFieldWriter writer(name);
  const_cast<T&>(record).Fields(writer);
  if (!writer.Found()) return Error{fmt::format("no field named \"{}\"", name)};
  return std::move(*writer.Found());
}

// Every field as (key, JSON text), in declaration order.
template <JsonRecord T>
std::vector<std::pair<std::string, std::string>> FieldsToMap(const T& record) {
  json::AllFieldsWriter writer;
  const_cast<T&>(record).Fields(writer);
  return std::move(writer.Fields());
}

// Sets the field whose key is `name` from JSON text of its kind. Unlike reading a whole record, a
// value of the wrong kind (anywhere inside it) or a non-finite number is an error here: the caller
// asked for this one field. The field may be partly set on error.
template <JsonRecord T>
Status SetField(T& record, std::string_view name, std::string_view valueJson) {
  JsonReadOptions options{.strict = true};
  auto document = json::Document::Parse(valueJson, options.maxBytes, options.maxDepth);
  if (!document) return Error{document.ErrorMessage()};
  std::vector<std::string> notes;
  options.notes = &notes;
  json::ReadContext context(options);
  json::NamedFieldReader reader(context, name, document.Value().Root());
  record.Fields(reader);
  if (!reader.Found()) return Error{fmt::format("no field named \"{}\"", name)};
  if (context.Failed()) return Error{context.Failure()};
  if (context.Refused() > 0) return Error{notes.empty() ? std::string("a value was refused") : notes.front()};
  return Done{};
}

}  // namespace kb
