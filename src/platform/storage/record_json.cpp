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
  marks_.push_back(path_.size());
  if (!path_.empty()) path_.push_back('.');
  path_.append(key);
}

void ReadContext::EnterIndex(size_t index) {
  marks_.push_back(path_.size());
  path_.append(fmt::format("[{}]", index));
}

void ReadContext::Leave() {
  if (marks_.empty()) return;
  path_.resize(marks_.back());
  marks_.pop_back();
}

void ReadContext::Note(std::string_view what) {
  if (options_.notes)
    options_.notes->push_back(fmt::format("{}: {}", path_.empty() ? "(record)" : path_, what));
}

void ReadContext::WrongKind(Node found, const char* expected) {
  wrongKinds_++;
  if (options_.notes)
    Note(fmt::format("expected {}, found {}; the default stays", expected, KindName(found)));
}

void ReadContext::NonFinite() {
  nonFinite_++;
  if (options_.strict) {
    if (failure_.empty()) failure_ = fmt::format("JSON: {}: NaN or infinity is not a number here", path_);
    return;
  }
  if (firstNonFinite_.empty()) firstNonFinite_ = path_;
  Note("NaN or infinity; the default stays");
}

void ReadContext::Finish() const {
  if (nonFinite_ > 0 && !options_.strict)
    Log::Warningf("JSON: {} NaN or infinite value(s) refused, the first at {}; their fields keep defaults",
                  nonFinite_, firstNonFinite_);
}

void FinishWrite(const Writer& writer, std::vector<std::string>* notes) {
  const auto& written = writer.Notes();
  if (written.empty()) return;
  if (notes) notes->insert(notes->end(), written.begin(), written.end());
  Log::Warningf("JSON: {} non-finite number(s) written as 0; the first: {}", written.size(), written.front());
}

}  // namespace kb::json
