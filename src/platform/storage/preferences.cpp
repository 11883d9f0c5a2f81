/*
 * Holds preference values in a map in memory and moves them to and from one JSON file. Get makes
 * sure a file has been read before it hands out the store; getters and setters then touch the map
 * alone, so a change reaches the disk only through Save. The check for a changed data folder runs
 * in Get, so a kept reference goes on using the old file until Get is called again.
 */
#include "platform/storage/preferences.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/json_value.h"
#include "platform/storage/paths.h"
#include "platform/storage/record_json.h"
#include "platform/storage/utf8.h"

namespace kb {

namespace {

// Holds the store's values after a read; a value of another JSON kind is dropped with a warning.
std::map<std::string, std::variant<std::string, int, float>, std::less<>> ParseValues(const std::string& path,
                                                                                      std::string_view text) {
  std::map<std::string, std::variant<std::string, int, float>, std::less<>> values;
  auto document = json::Document::Parse(text, kMaxPreferencesBytes, kMaxRecordJsonDepth);
  if (!document || !document.Value().Root().IsObject()) {
    Log::Warningf("{}: unreadable preferences ({}); starting empty, and the file is kept until the next save",
                  path, document ? "not an object" : document.ErrorMessage());
    return values;
  }
  document.Value().Root().ForEachMember([&](std::string_view key, json::Node value) {
    int64_t integer = 0;
    // Integers are tried before floats, so 3 becomes an int. 3000000000 does not fit an int and
    // falls through to the float branch, while 1e39 is beyond FLT_MAX and is dropped.
    if (value.IsString()) {
      values[std::string(key)] = std::string(value.GetString());
    } else if (value.GetInt64(&integer) && std::in_range<int>(integer)) {
      values[std::string(key)] = int(integer);
    } else if (value.IsNumber() && !value.IsNonFinite() && std::abs(value.GetDouble()) <= double(FLT_MAX)) {
      values[std::string(key)] = float(value.GetDouble());
    } else {
      Log::Warningf("{}: the preference \"{}\" is not text, an int or a float; dropped", path, key);
    }
  });
  return values;
}

}  // namespace

Preferences& Preferences::Get() {
  static Preferences preferences;
  preferences.EnsureOpen();
  return preferences;
}

void Preferences::EnsureOpen() {
  // The store follows the data folder: after the folder changes it reads the new folder's file, so
  // no value goes into a folder that is no longer the game's.
  if (opened_ && (!followsDataDir_ || openedDataDir_ == DataDir())) return;
  // Open clears the map, so values set but not saved are lost when the folder changes. It also
  // resets followsDataDir_, which is why the two assignments come after it.
  Open((DataDir() / kPreferencesFile).string());
  followsDataDir_ = true;
  openedDataDir_ = DataDir();
}

void Preferences::Reload() {
  // Clearing the flag defeats the early return in EnsureOpen, so even a store that Open pointed at
  // its own file goes back to the data folder's.
  opened_ = false;
  EnsureOpen();
}

void Preferences::Open(std::string path) {
  // Set before the read, so a missing or unreadable file counts as opened and is not tried again
  // on each Get.
  opened_ = true;
  followsDataDir_ = false;
  path_ = std::move(path);
  values_.clear();
  std::error_code ec;
  // With an error code, exists does not throw; a failed check gives false and leaves the store
  // empty without a warning.
  if (!std::filesystem::exists(path_, ec)) return;
  auto text = ReadFileText(path_, kMaxPreferencesBytes);
  if (!text) {
    Log::Warningf("{}; starting with no preferences, and the file is kept until the next save",
                  text.ErrorMessage());
    return;
  }
  values_ = ParseValues(path_, text.Value());
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(fallback);
  return std::get<std::string>(it->second);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                        : fallback;
}

// Kinds are not converted: after SetInt("volume", 1), GetFloat("volume", 0.5f) gives 0.5.
float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                          : fallback;
}

bool Preferences::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

// A setter refused here returns before touching the map, so an earlier value of the key stays.
bool Preferences::AcceptKey(std::string_view key) const {
  if (!key.empty() && IsValidUtf8(key)) return true;
  Log::Warning("Preferences: a key must be non-empty UTF-8 text; the value is not kept");
  return false;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  if (!AcceptKey(key)) return;
  if (!IsValidUtf8(value)) {
    Log::Warningf("Preferences: the text for \"{}\" is not valid UTF-8; not kept", key);
    return;
  }
  values_.insert_or_assign(std::string(key), std::string(value));
}

void Preferences::SetInt(std::string_view key, int value) {
  if (AcceptKey(key)) values_.insert_or_assign(std::string(key), value);
}

void Preferences::SetFloat(std::string_view key, float value) {
  if (!AcceptKey(key)) return;
  if (!std::isfinite(value)) {
    Log::Warningf("Preferences: \"{}\" cannot hold NaN or infinity; not kept", key);
    return;
  }
  values_.insert_or_assign(std::string(key), value);
}

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() {
  values_.clear();
}

// The whole file is rebuilt from the map, so entries that ParseValues dropped disappear from it.
// Keys come out in the map's sorted order.
Status Preferences::Save() {
  json::Writer writer;
  writer.StartObject();
  for (const auto& [key, value] : values_) {
    writer.Key(key);
    // FloatWithPoint keeps the kind across a restart: 1.0f written as a bare 1 would be read back
    // as an int, and GetFloat would then return its fallback.
    if (const auto* text = std::get_if<std::string>(&value))
      writer.String(*text);
    else if (const auto* integer = std::get_if<int>(&value))
      writer.Int(*integer);
    else
      writer.FloatWithPoint(std::get<float>(value));
  }
  writer.EndObject();
  std::string text = writer.Take();
  return WriteFileAtomic(path_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace kb
