// The builder's sound pop-up: the player picks a sound file, the audio importer decodes it, the
// pop-up draws its waveform and plays it with a level meter, and the player cuts its start and end
// and sets its gain; Select hands a new clip of the kept span to whoever opened the pop-up (the
// firearm panel makes it the gun's shot sound).
//
// Cuts fall on whole sample frames, so the channels of an interleaved clip never swap places. A
// failed import changes nothing: the clip, the samples and the waveform stay as they were.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/color.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"

namespace kb {

class AudioSource;
class ClipLoader;
class Image;
class RectTransform;
class Slider;
class Text;

// The waveform picture of a clip: one column per 512th of its samples, each joined to the last by
// a vertical run, green on the middle line turning red towards the edges.
class AudioWaveform : public Component {
 public:
  static constexpr int kWidth = 512;   // texels
  static constexpr int kHeight = 128;  // texels; row 64 is silence
  static constexpr float kPixelsPerUnit = 100;

  Ref<Image> image;  // its own, taken at creation

  void OnCreate() override;
  void Draw(const AudioClip& clip);
  void DrawSamples(std::span<const float> samples);
  // The waveform picture of `samples` (interleaved, as a clip holds them).
  static Picture Render(std::span<const float> samples);
  // The colour of row `num` of `height` rows.
  static Color GetPixelColor(int num, int height);
};

// On each trim slider: keeps the kept span at least 1 % of the clip.
class TrimSliderLimits : public Component {
 public:
  static constexpr float kMinKept = 0.01f;
  Ref<Slider> thisSlider;
  Ref<Slider> slider;  // the other trim slider

  void OnValueChanged();
};

// Plays its source's clip at most every 0.1 s of real time, overlapping earlier plays.
class PlayPreviewSound : public Component {
 public:
  static constexpr float kInterval = 0.1f;  // seconds
  Ref<AudioSource> source;
  float ticker = 0;  // seconds until the next play is allowed

  void OnFrame() override;
  void Play();
};

class AudioPicker : public Component {
 public:
  using SelectDelegate = Event<AudioClip>;
  using PickDone = std::function<void(std::optional<std::string> path)>;
  static constexpr size_t kStartSamples = 1024;
  static constexpr float kMeterFall = 0.8f;  // meter units per second of real time
  static constexpr const char* kAllowedType = "audio/mp3";
  static constexpr const char* kCancelled = "Operation cancelled";
  static constexpr const char* kNoFile = "No file";
  static constexpr const char* kCannotOpen = "Can't open file :0";

  SelectDelegate onAudioSelect;
  std::vector<std::string> fileTypes;  // not used: the picker asks for kAllowedType
  std::string defaultPath;             // not used: every host picks through the file browser
  Ref<ClipLoader> desktopClipLoader;   // where the system description contains "Windows"
  Ref<ClipLoader> mobileClipLoader;    // everywhere else
  Ref<AudioWaveform> waveform;
  Ref<AudioSource> audioSource;  // its clip is the current clip
  AudioClip thisClip;            // the opener's clip, then the imported one
  Ref<Slider> volumeSlider;      // 0..1: the preview volume, and a gain of twice the value
  Ref<Slider> slider;            // the level meter
  Ref<Slider> trimSliderLeft;    // the fraction cut from the start
  Ref<Slider> trimSliderRight;   // the fraction cut from the end
  Ref<Image> sliderBackground;   // coloured by the level
  bool isLoading = false;
  std::vector<float> data = std::vector<float>(kStartSamples, 0.0f);  // the current clip's samples

  // The scene's way to ask the player for a file: a path, or none when the pick was cancelled.
  std::function<void(PickDone)> openPicker;
  // Where the kept span and the play position are drawn over the waveform, and labels naming the
  // clip and the kept span (all optional).
  Ref<RectTransform> cutLeftShade, cutRightShade, playHead;
  Ref<Text> clipText, spanText;

  void OnStart() override;
  void OnFrame() override;
  void GetFile();
  // The picker's answer: the first path is imported unless an import runs.
  void OnPicked(const std::optional<std::string>& path);
  void Play();
  void OnSliderValueChanged();
  void Select();
  // The loader for this system.
  Ref<ClipLoader> Loader() const;
  Routine Import(std::string path);

  // The kept span of interleaved `samples` of `channels`, on whole frames, times `gain`: `left`
  // of the frames cut from the start and `right` from the end, at least one frame kept.
  static std::vector<float> Cut(std::span<const float> samples, int channels, float left, float right,
                                float gain);
  // "Keeps 0.10 s to 0.90 s of 1.00 s at 100 % volume".
  static std::string SpanText(double seconds, float left, float right, float gain);
  // The meter's colour at `level` (0 silent) and `volume`: green, turning red.
  static Color MeterColor(float level, float volume);

 private:
  void Report(const std::string& text, bool error);
  void ShowCuts();
};

}  // namespace kb
