#include "platform/storage/json_value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/storage/utf8.h"

namespace kb::json {

namespace {

using Value = rapidjson::Value;

const Value& AsValue(const void* value) {
  return *static_cast<const Value*>(value);
}

// Forwards parse events to the document, stopping the parse once arrays and objects nest deeper
// than the cap: the explicit stack of the iterative parser would otherwise grow with the text.
class DepthCap {
 public:
  DepthCap(rapidjson::Document& document, int maxDepth) : document_(document), maxDepth_(maxDepth) {}

  bool Null() { return document_.Null(); }
  bool Bool(bool b) { return document_.Bool(b); }
  bool Int(int i) { return document_.Int(i); }
  bool Uint(unsigned u) { return document_.Uint(u); }
  bool Int64(int64_t i) { return document_.Int64(i); }
  bool Uint64(uint64_t u) { return document_.Uint64(u); }
  bool Double(double d) { return document_.Double(d); }
  // Numbers arrive as their text and are read here, exactly and safely: the reader's own
  // full-precision conversion runs off its power table on long digits with tiny exponents
  // ("13.33333333333333333e-330"), and its quick one is off by an ulp now and then.
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    badNumber_ = !ReadNumber(std::string_view(s, n));
    return !badNumber_;
  }
  bool String(const char* s, rapidjson::SizeType n, bool copy) { return document_.String(s, n, copy); }
  bool Key(const char* s, rapidjson::SizeType n, bool copy) { return document_.Key(s, n, copy); }
  bool StartObject() { return Enter() && document_.StartObject(); }
  bool EndObject(rapidjson::SizeType members) { return Leave() && document_.EndObject(members); }
  bool StartArray() { return Enter() && document_.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) { return Leave() && document_.EndArray(elements); }

  bool TooDeep() const { return tooDeep_; }
  bool BadNumber() const { return badNumber_; }

 private:
  bool Enter() {
    tooDeep_ = ++depth_ > maxDepth_;
    return !tooDeep_;
  }
  bool Leave() {
    depth_--;
    return true;
  }
  // Whole numbers as the reader would type them (the smallest of int, unsigned, 64-bit that holds
  // them), anything else as a double; a number beyond a double's range fails the text.
  bool ReadNumber(std::string_view text) {
    // NaN and Infinity reach here without their letters: each is a non-finite number, which the
    // record reader refuses or notes alike.
    if (text.empty() || text == "-") return document_.Double(std::numeric_limits<double>::quiet_NaN());
    const char* end = text.data() + text.size();
    if (text.find_first_of(".eEIN") == std::string_view::npos) {
      if (text.front() == '-') {
        int64_t whole = 0;
        if (auto [stop, error] = std::from_chars(text.data(), end, whole);
            error == std::errc() && stop == end)
          return whole >= INT32_MIN ? document_.Int(static_cast<int>(whole)) : document_.Int64(whole);
      } else {
        uint64_t whole = 0;
        if (auto [stop, error] = std::from_chars(text.data(), end, whole);
            error == std::errc() && stop == end)
          return whole <= UINT32_MAX ? document_.Uint(static_cast<unsigned>(whole)) : document_.Uint64(whole);
      }
    }
    double value = 0;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return false;
    return document_.Double(value);
  }
  rapidjson::Document& document_;
  int maxDepth_;
  int depth_ = 0;
  bool tooDeep_ = false;
  bool badNumber_ = false;
};

// Numbers as text, read by DepthCap, so that a double written with its shortest digits reads back
// bit for bit.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNanAndInfFlag;

}  // namespace

// ---- Writer

struct Writer::State {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
};

Writer::Writer() : state_(std::make_unique<State>()) {}
Writer::~Writer() = default;

void Writer::Key(std::string_view key) {
  lastKey_.assign(key);
  state_->writer.Key(key.data(), rapidjson::SizeType(key.size()));
}
void Writer::Bool(bool value) {
  state_->writer.Bool(value);
}
void Writer::Int(int64_t value) {
  state_->writer.Int64(value);
}
void Writer::Uint(uint64_t value) {
  state_->writer.Uint64(value);
}

// The shortest text that reads back to the same number: to_chars without a format gives it, and
// never uses the locale's decimal point. "-0" would read back as the integer 0, losing the sign.
namespace {
template <class Number>
void WriteShortest(rapidjson::Writer<rapidjson::StringBuffer>& writer, Number value) {
  if (value == 0 && std::signbit(value)) {
    writer.RawValue("-0.0", 4, rapidjson::kNumberType);
    return;
  }
  char digits[32];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  writer.RawValue(digits, size_t(end - digits), rapidjson::kNumberType);
}
}  // namespace

void Writer::Float(float value) {
  if (!std::isfinite(value)) return NoteNonFinite();
  WriteShortest(state_->writer, value);
}

void Writer::Double(double value) {
  if (!std::isfinite(value)) return NoteNonFinite();
  WriteShortest(state_->writer, value);
}

void Writer::FloatWithPoint(float value) {
  if (!std::isfinite(value)) return NoteNonFinite();
  char digits[32];
  char* end = std::to_chars(digits, digits + sizeof digits - 2, value).ptr;
  if (std::string_view(digits, size_t(end - digits)).find_first_of(".e") == std::string_view::npos) {
    *end++ = '.';
    *end++ = '0';
  }
  state_->writer.RawValue(digits, size_t(end - digits), rapidjson::kNumberType);
}

void Writer::NoteNonFinite() {
  notes_.push_back(fmt::format("\"{}\": a non-finite number was written as 0", lastKey_));
  state_->writer.Int(0);
}

void Writer::String(std::string_view value) {
  if (IsValidUtf8(value)) {
    state_->writer.String(value.data(), rapidjson::SizeType(value.size()));
    return;
  }
  std::string repaired = RepairUtf8(value);
  state_->writer.String(repaired.data(), rapidjson::SizeType(repaired.size()));
}

void Writer::StartObject() {
  state_->writer.StartObject();
}
void Writer::EndObject() {
  state_->writer.EndObject();
}
void Writer::StartArray() {
  state_->writer.StartArray();
}
void Writer::EndArray() {
  state_->writer.EndArray();
}

std::string Writer::Take() {
  return std::string(state_->buffer.GetString(), state_->buffer.GetSize());
}

// ---- Node

bool Node::IsBool() const {
  return value_ && AsValue(value_).IsBool();
}
bool Node::IsNumber() const {
  return value_ && AsValue(value_).IsNumber();
}
bool Node::IsString() const {
  return value_ && AsValue(value_).IsString();
}
bool Node::IsArray() const {
  return value_ && AsValue(value_).IsArray();
}
bool Node::IsObject() const {
  return value_ && AsValue(value_).IsObject();
}
bool Node::IsNonFinite() const {
  return value_ && AsValue(value_).IsDouble() && !std::isfinite(AsValue(value_).GetDouble());
}

bool Node::GetBool() const {
  return IsBool() && AsValue(value_).GetBool();
}

bool Node::GetInt64(int64_t* out) const {
  if (!value_ || !AsValue(value_).IsInt64()) return false;
  *out = AsValue(value_).GetInt64();
  return true;
}

bool Node::GetUint64(uint64_t* out) const {
  if (!value_ || !AsValue(value_).IsUint64()) return false;
  *out = AsValue(value_).GetUint64();
  return true;
}

double Node::GetDouble() const {
  return IsNumber() ? AsValue(value_).GetDouble() : 0.0;
}

std::string_view Node::GetString() const {
  if (!IsString()) return {};
  const Value& v = AsValue(value_);
  return {v.GetString(), v.GetStringLength()};
}

size_t Node::Size() const {
  return IsArray() ? AsValue(value_).Size() : 0;
}

Node Node::At(size_t index) const {
  if (index >= Size()) return {};
  return Node(&AsValue(value_)[rapidjson::SizeType(index)]);
}

Node Node::Find(std::string_view key) const {
  if (!IsObject()) return {};
  const Value& object = AsValue(value_);
  for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
    std::string_view name(member->name.GetString(), member->name.GetStringLength());
    if (name == key) return Node(&member->value);
  }
  return {};
}

void Node::ForEachMember(const std::function<void(std::string_view key, Node value)>& visit) const {
  if (!IsObject()) return;
  const Value& object = AsValue(value_);
  for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member)
    visit(std::string_view(member->name.GetString(), member->name.GetStringLength()), Node(&member->value));
}

// ---- Document

struct Document::State {
  rapidjson::Document document;
};

Document::Document() : state_(std::make_unique<State>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Result<Document> Document::Parse(std::string_view text, size_t maxBytes, int maxDepth) {
  if (text.size() > maxBytes)
    return Error{fmt::format("JSON: {} bytes is over the limit of {}", text.size(), maxBytes)};
  // JSON text holds no raw NUL (strings escape it), and the stream would take one for the end of
  // the text, silently ignoring what follows.
  if (const void* nul = std::memchr(text.data(), 0, text.size()))
    return Error{fmt::format("JSON: at byte {}: a NUL byte", static_cast<const char*>(nul) - text.data())};
  Document parsed;
  rapidjson::Reader reader;
  bool tooDeep = false;
  bool badNumber = false;
  rapidjson::ParseResult result;
  auto generate = [&](rapidjson::Document& document) {
    DepthCap cap(document, maxDepth);
    rapidjson::MemoryStream stream(text.data(), text.size());
    result = reader.Parse<kParseFlags>(stream, cap);
    tooDeep = cap.TooDeep();
    badNumber = cap.BadNumber();
    return !result.IsError();
  };
  parsed.state_->document.Populate(generate);
  if (tooDeep)
    return Error{fmt::format("JSON: at byte {}: nested deeper than {}", result.Offset(), maxDepth)};
  if (badNumber) return Error{fmt::format("JSON: at byte {}: a number out of range", result.Offset())};
  if (result.IsError())
    return Error{
        fmt::format("JSON: at byte {}: {}", result.Offset(), rapidjson::GetParseError_En(result.Code()))};
  return parsed;
}

Node Document::Root() const {
  return Node(&state_->document);
}

}  // namespace kb::json
