// The builder journeys' common ground: a download folder of the test's own, which the in-game file
// browser opens first, and the touches and looks every journey through the builder's screens uses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "interaction/spawn/spawn_buttons_list.h"
#include "lib/game_fixture.h"

namespace kb {

class BuilderJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    downloads_ = DataDir() / "downloads";
    std::filesystem::create_directories(downloads_);
    if (const char* old = std::getenv("XDG_DOWNLOAD_DIR")) oldDownloads_ = old;
    setenv("XDG_DOWNLOAD_DIR", downloads_.c_str(), 1);
  }
  void TearDown() override {
    if (oldDownloads_)
      setenv("XDG_DOWNLOAD_DIR", oldDownloads_->c_str(), 1);
    else
      unsetenv("XDG_DOWNLOAD_DIR");
    GameTest::TearDown();
    SpawnButtonsList::ResetStatics();
  }

  void Run(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  // A control by its object's name or, for a labelled control, by its label.
  std::optional<UiControl> Control(const std::string& name) {
    for (const UiControl& c : driver().Controls())
      if (c.name == name || (c.label == name && c.name != "Text")) return c;
    return std::nullopt;
  }
  static Vec2 Centre(const UiControl& c) { return {c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2}; }
  // A tap, then `settle` seconds for what it opens to slide in.
  void TapAt(Vec2 at, float settle = 0.3f) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, "down", at, &error)) << error;
    ASSERT_TRUE(driver().Touch(0, "up", at, &error)) << error;
    Run(settle);
  }
  void Tap(const std::string& name) {
    std::optional<UiControl> c = Control(name);
    ASSERT_TRUE(c) << "no control " << name;
    TapAt(Centre(*c));
  }
  bool Shows(const std::string& text) {
    std::vector<std::string> texts = driver().Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  std::filesystem::path downloads_;
  std::optional<std::string> oldDownloads_;
};

}  // namespace kb
