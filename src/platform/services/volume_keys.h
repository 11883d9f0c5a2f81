// The volume keys (Page Up and Page Down on a desktop), delivered to the game as a phone delivers
// them: as the texts "1" (up), "-1" (down) and "0" (mute), in a message sent by name to every
// object registered as a listener. The bridge also keeps the system volume level the keys move.
//
// The bridge reads Input's volume key in the frame's input phase, right after Input updates, from
// the first use of Get() on (the listener's component registers in its start, so before any key
// can matter). Press(direction) is the same path for callers without a keyboard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kb {

class VolumeKeys {
 public:
  // The message a listener's component declares, taking one text argument.
  static constexpr std::string_view kMessage = "OnVolumeKey";
  static constexpr int kMaxLevel = 15;     // a phone's media volume has 16 steps, 0..15
  static constexpr int kDefaultLevel = 8;  // where a fresh process starts
  // One listener per object that cares; more means names are being registered without end.
  static constexpr size_t kMaxListeners = 64;

  static VolumeKeys& Get();

  // Adds an object's name as a listener; registering a name twice keeps it once. An empty name is
  // refused with a warning.
  void Register(std::string_view objectName);
  void Unregister(std::string_view objectName);
  const std::vector<std::string>& Listeners() const { return listeners_; }

  // 0..kMaxLevel.
  int SystemVolumeLevel() const { return level_; }

  // One key press: +1 up, -1 down, 0 mute (which leaves the level as it is). The level moves one
  // step within 0..kMaxLevel; then every registered listener found in the world (World::Find, so
  // active objects only) gets kMessage with the text. Another direction is refused with a warning.
  void Press(int direction);

  // Forgets the listeners and restores the default level (tests).
  void Reset();

 private:
  VolumeKeys();
  std::vector<std::string> listeners_;
  int level_ = kDefaultLevel;
};

}  // namespace kb
