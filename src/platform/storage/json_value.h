// A thin layer over the JSON library, so that record templates (record_json.h) compile without its
// headers: a compact writer, a parsed document, and read-only views of its values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/result.h"

namespace kb::json {

// Writes compact JSON (no white space) in the order of the calls. Numbers use '.' whatever the
// locale, and floats the shortest digits that read back to the same value.
class Writer {
 public:
  Writer();
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Key(std::string_view key);
  void Bool(bool value);
  void Int(int64_t value);
  void Uint(uint64_t value);
  // A non-finite number has no JSON form: it is written as 0 and noted (see Notes).
  void Float(float value);
  void Double(double value);
  // As Float, but a whole number keeps a ".0", so that a reader can tell it from an integer.
  void FloatWithPoint(float value);
  // Ill-formed UTF-8 is repaired (U+FFFD) so that the text stays readable JSON.
  void String(std::string_view value);
  void StartObject();
  void EndObject();
  void StartArray();
  void EndArray();

  // The text so far.
  std::string Take();
  // One line per non-finite number written as 0, naming the key it came under.
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  void NoteNonFinite();
  struct State;
  std::unique_ptr<State> state_;
  std::string lastKey_;
  std::vector<std::string> notes_;
};

// A read-only view of one value of a Document, valid while the document lives. A default Node is
// "absent": every test on it is false.
class Node {
 public:
  Node() = default;
  explicit operator bool() const { return value_ != nullptr; }

  bool IsBool() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;
  // A number the text wrote as NaN or Infinity.
  bool IsNonFinite() const;

  bool GetBool() const;
  // False when the value is not an integer or does not fit.
  bool GetInt64(int64_t* out) const;
  bool GetUint64(uint64_t* out) const;
  // Any number as a double; 0 for a value that is not a number.
  double GetDouble() const;
  std::string_view GetString() const;

  // Arrays: the element count and one element (absent past the end).
  size_t Size() const;
  Node At(size_t index) const;
  // Objects: the first member named `key`, or an absent node.
  Node Find(std::string_view key) const;
  // Objects: every member in the text's order.
  void ForEachMember(const std::function<void(std::string_view key, Node value)>& visit) const;

 private:
  friend class Document;
  explicit Node(const void* value) : value_(value) {}
  const void* value_ = nullptr;
};

class Document {
 public:
  Document();
  ~Document();
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;

  // Parses with an explicit stack (no recursion, so no stack overflow), refusing text longer than
  // `maxBytes`, nesting deeper than `maxDepth`, ill-formed UTF-8 and trailing text. The error names
  // the byte offset where reading stopped. NaN and Infinity are accepted as numbers so that the
  // reader can refuse them field by field.
  static Result<Document> Parse(std::string_view text, size_t maxBytes, int maxDepth);

  Node Root() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kb::json
