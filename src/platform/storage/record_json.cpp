/*
 * Tracks where a JSON read stands and what it has refused, and logs a summary of refused or
 * replaced numbers. The readers push a segment before each nested value and pop it afterwards, so
 * a note has to be made while the value's segments are still on the path.
 */
#include "platform/storage/record_json.h"

#include <fmt/format.h>

#include "platform/scene/log.h"

namespace kb::json {

namespace {

const char* KindName(Node node) {
  if (node.IsBool()) return "true or false";
  if (node.IsNumber()) return "a number";
  if (node.IsString()) return "a string";
  if (node.IsArray()) return "an array";
  if (node.IsObject()) return "an object";
  return "null";
}

}  // namespace

void ReadContext::EnterKey(std::string_view key) {
  path_.push_back({.key = key});
}

void ReadContext::EnterIndex(size_t index) {
  path_.push_back({.index = index});
}

void ReadContext::Leave() {
  if (!path_.empty()) path_.pop_back();
}

// The segments points, 2 and x give "points[2].x": an index adds no dot, and a key adds one only
// after earlier text.
std::string ReadContext::Path() const {
  std::string path;
  for (const Segment& segment : path_) {
    if (segment.key.empty()) {
      path.append(fmt::format("[{}]", segment.index));
      continue;
    }
    if (!path.empty()) path.push_back('.');
    path.append(segment.key);
  }
  return path.empty() ? "(record)" : path;
}

void ReadContext::Note(std::string_view what) {
  if (options_.notes) options_.notes->push_back(fmt::format("{}: {}", Path(), what));
}

void ReadContext::WrongKind(Node found, const char* expected) {
  // Counted even when no notes are collected, because SetField decides by Refused().
  wrongKinds_++;
  if (options_.notes)
    Note(fmt::format("expected {}, found {}; the default stays", expected, KindName(found)));
}

void ReadContext::NonFinite() {
  nonFinite_++;
  if (options_.strict) {
    // Failed() tests for a non-empty failure_, which stops the field and array loops; the first
    // refusal's place is kept.
    if (failure_.empty()) failure_ = fmt::format("JSON: {}: NaN or infinity is not a number here", Path());
    return;
  }
  if (firstNonFinite_.empty()) firstNonFinite_ = Path();
  Note("NaN or infinity; the default stays");
}

void ReadContext::Finish() const {
  if (nonFinite_ > 0 && !options_.strict)
    Log::Warningf("JSON: {} NaN or infinite value(s) refused, the first at {}; their fields keep defaults",
                  nonFinite_, firstNonFinite_);
}

void FinishWrite(const Writer& writer, std::vector<std::string>* notes) {
  const auto& written = writer.Notes();
  // Also guards front() below, which needs at least one note.
  if (written.empty()) return;
  if (notes) notes->insert(notes->end(), written.begin(), written.end());
  Log::Warningf("JSON: {} non-finite number(s) written as 0; the first: {}", written.size(), written.front());
}

}  // namespace kb::json
