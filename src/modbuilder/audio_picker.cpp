/*
 * Lets the player pick a sound file, hear it, trim it, set its volume and hand the result on as a
 * new clip. A picked path runs from GetFile through OnPicked into the Import routine, which waits
 * for a loader and then replaces the clip, the samples in `data` and the waveform together.
 * OnFrame drives the level meter, ends the preview at the right trim and refreshes the shading.
 * Select cuts `data` by the trim sliders and raises the new clip to its listeners.
 */
#include "modbuilder/audio_picker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "core/global_setting.h"
#include "core/ui/messages.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "persistence/audio_import.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/services/system_info.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

constexpr float kHueGreen = 0.333f;  // green; the hue falls to 0, red, at full level
constexpr float kSaturation = 0.8f;
constexpr int kMiddleRow = AudioWaveform::kHeight / 2;

// Unscaled time keeps the meter and the preview lockout running while game time stands still.
float RealDelta() {
  return World::Get().time.unscaledDeltaTime;
}

// The waveform row of a sample: 64 is silence, 128 (not drawn) a full positive sample.
int RowOf(float sample) {
  return static_cast<int>(std::floor(sample * kMiddleRow + kMiddleRow));
}

}  // namespace

// ---------------------------------------------------------------- waveform

void AudioWaveform::OnCreate() {
  if (!image) image = Ref<Image>(Object().Get<Image>());
}

// Colours a row by its squared distance from the middle: row 64 of 128 gives x = 0 and pure green,
// row 0 gives x = -1 and red. Squaring keeps quiet parts green for longer.
Color AudioWaveform::GetPixelColor(int num, int height) {
  const float x = float(num) / float(height) * 2 - 1;
  return Color::FromHsv(kHueGreen - x * x * kHueGreen, kSaturation, 1);
}

Picture AudioWaveform::Render(std::span<const float> samples) {
  Picture picture(kWidth, kHeight);  // transparent
  if (samples.empty()) return picture;
  auto plot = [&picture](int x, int row) {
    if (row >= 0 && row < kHeight) picture.Set(x, row, GetPixelColor(row, kHeight).To32());
  };
  // Fewer samples than columns give a step of 0: a flat line at the first sample's height.
  const size_t step = samples.size() / kWidth;
  int previous = RowOf(samples[0]);
  for (int x = 0; x < kWidth; x++) {
    const int row = RowOf(std::clamp(samples[step * size_t(x)], -1.0f, 1.0f));
    plot(x, row);
    // The run from the previous column's row keeps the line unbroken.
    while (previous != row) {
      // Each pass stops just short of `row`, which is already plotted. Going from 64 to 67 plots
      // 64, 65 and 66 here and leaves `previous` at 67 for the next column.
      plot(x, previous);
      previous += row > previous ? 1 : -1;
    }
  }
  return picture;
}

void AudioWaveform::Draw(const AudioClip& clip) {
  DrawSamples(clip.Samples());
}

void AudioWaveform::DrawSamples(std::span<const float> samples) {
  if (!image) return;
  image->sprite = Sprite::FromPicture(Render(samples), Vec2(0.5f), kPixelsPerUnit, {}, AtlasGroup::Interface);
}

// ---------------------------------------------------------------- trims and preview

void TrimSliderLimits::OnValueChanged() {
  if (!thisSlider || !slider) return;
  // Both trims are shares of the whole clip, so together they must leave kMinKept. With the other
  // slider at 0.3 this one stops at 0.7 - kMinKept. That limit can drop below 0, hence the max:
  // std::clamp needs its upper bound to be no less than its lower one.
  const float most = 1 - slider->Value() - kMinKept;
  const float value = std::clamp(thisSlider->Value(), 0.0f, std::max(most, 0.0f));
  // Written without notifying, as a notification would lead straight back into this handler.
  if (value != thisSlider->Value()) thisSlider->SetValueWithoutNotify(value);
}

void PlayPreviewSound::OnFrame() {
  if (ticker > 0) ticker -= RealDelta();
}

void PlayPreviewSound::Play() {
  // Presses are ignored until kInterval has run out, so quick clicks do not pile up overlapping
  // one-shots.
  if (ticker > 0 || !source) return;
  source->PlayOneShot(source->clip);
  ticker = kInterval;
}

// ---------------------------------------------------------------- the pop-up

void AudioPicker::OnStart() {
  if (thisClip) {
    if (audioSource) audioSource->clip = thisClip;
    if (waveform) waveform->Draw(thisClip);
    data.assign(thisClip.Samples().begin(), thisClip.Samples().end());
  } else if (waveform) {
    waveform->DrawSamples(data);  // silence: the middle line
  }
  // Hands the slider's starting value to the source, which would otherwise keep its own volume
  // until the slider first moves.
  OnSliderValueChanged();
  ShowCuts();
}

Color AudioPicker::MeterColor(float level, float volume) {
  // Level 0.5 at volume 0.5 gives 0.5, squared 0.25, so a quarter of the way from green to red;
  // level 1 at that volume is fully red.
  const float loud = std::clamp(std::pow(level * 2 * volume, 2.0f), 0.0f, 1.0f);
  return Color::FromHsv(kHueGreen - loud * kHueGreen, kSaturation, 1);
}

void AudioPicker::OnFrame() {
  const float volume = audioSource ? audioSource->volume : 0;
  // The needle sinks at a steady rate and jumps up at once when a louder sample comes.
  if (slider) slider->SetValueWithoutNotify(slider->Value() - kMeterFall * RealDelta());
  if (audioSource && audioSource->IsPlaying() && !data.empty() && audioSource->clip) {
    const double length = audioSource->clip.LengthSeconds();
    // The position is a share of the clip, so it indexes the interleaved samples whatever the
    // channel count. A clip of no length counts as at its end, and the min below turns that into
    // the last sample.
    const double at = length > 0 ? audioSource->GetTime() / length : 1;
    const size_t index = std::min(size_t(std::max(at, 0.0) * double(data.size())), data.size() - 1);
    const float level = 2 * std::abs(data[index]) * volume;
    if (slider && slider->Value() < level) slider->SetValueWithoutNotify(level);
  }
  if (audioSource && audioSource->clip && trimSliderRight) {
    const AudioClip& clip = audioSource->clip;
    // Counted in frames, as is `position`. A right trim of 0.25 on 48000 frames stops the preview
    // once it is past frame 36000.
    const int64_t end = int64_t(std::floor((1 - trimSliderRight->Value()) * double(clip.Frames())));
    const int64_t position = int64_t(double(audioSource->GetTime()) * clip.Frequency());
    if (position > end) audioSource->Stop();
  }
  if (sliderBackground && slider) sliderBackground->color = MeterColor(slider->Value(), volume);
  ShowCuts();
}

// The cut parts of the waveform are shaded and the play position drawn as a line, so the player
// sees what Select keeps.
void AudioPicker::ShowCuts() {
  const float left = trimSliderLeft ? trimSliderLeft->Value() : 0;
  const float right = trimSliderRight ? trimSliderRight->Value() : 0;
  // Anchors are shares of the parent's size, so a left trim of 0.25 shades the first quarter. The
  // right trim is measured from the end, hence 1 - right.
  if (RectTransform* shade = cutLeftShade.Get()) {
    shade->anchorMin = Vec2(0, 0);
    shade->anchorMax = Vec2(left, 1);
  }
  if (RectTransform* shade = cutRightShade.Get()) {
    shade->anchorMin = Vec2(1 - right, 0);
    shade->anchorMax = Vec2(1, 1);
  }
  const AudioClip* clip = audioSource && audioSource->clip ? &audioSource->clip : nullptr;
  if (Text* label = clipText.Get())
    label->text = clip ? fmt::format("{}: {:.2f} s, {}", clip->Name().empty() ? "Sound" : clip->Name(),
                                     clip->LengthSeconds(), clip->Channels() == 1 ? "mono" : "stereo")
                       : "No sound yet: pick a sound file";
  if (Text* label = spanText.Get())
    label->text =
        clip ? SpanText(clip->LengthSeconds(), left, right, volumeSlider ? volumeSlider->Value() * 2 : 1)
             : "";
  if (RectTransform* head = playHead.Get()) {
    const bool playing = audioSource && audioSource->IsPlaying() && audioSource->clip;
    head->Object().SetActive(playing);
    if (playing) {
      const double length = audioSource->clip.LengthSeconds();
      const float at = length > 0 ? float(std::clamp(audioSource->GetTime() / length, 0.0, 1.0)) : 0;
      head->anchorMin.x = head->anchorMax.x = at;
    }
  }
}

// A 10 s clip with trims 0.1 and 0.2 and gain 1 reads "Keeps 1.00 s to 8.00 s of 10.00 s at 100 %
// volume".
std::string AudioPicker::SpanText(double seconds, float left, float right, float gain) {
  return fmt::format("Keeps {:.2f} s to {:.2f} s of {:.2f} s at {:.0f} % volume", seconds * left,
                     seconds * (1 - right), seconds, gain * 100);
}

void AudioPicker::GetFile() {
  if (!openPicker) return;
  // The answer may come after the pop-up is gone, so the callback holds a Ref and tests it instead
  // of using a bare `this`.
  Ref<AudioPicker> self(this);
  openPicker([self](std::optional<std::string> path) {
    if (self) self->OnPicked(path);
  });
}

void AudioPicker::OnPicked(const std::optional<std::string>& path) {
  if (!path) {
    Log::Info(kCancelled);
    return;
  }
  Log::Info("Picked file: " + *path);
  // One import at a time: a file picked while another still loads is logged and dropped.
  if (isLoading) return;
  StartRoutine(Import(*path));
}

Ref<ClipLoader> AudioPicker::Loader() const {
  const bool desktop = SystemInfo::OperatingSystemText().find("Windows") != std::string::npos;
  return desktop ? desktopClipLoader : mobileClipLoader;
}

void AudioPicker::Report(const std::string& text, bool error) {
  if (error)
    Log::Error(text);
  else
    Log::Info(text);
  if (GlobalSetting::logger) GlobalSetting::logger->Log(text);
}

// Takes the path by value, because the routine lives on across frames while the caller's string
// may not.
Routine AudioPicker::Import(std::string path) {
  std::error_code missing;
  if (!std::filesystem::is_regular_file(path, missing)) {
    Report(kNoFile, true);
    co_return;
  }
  Ref<ClipLoader> loader = Loader();
  ModMenuGlobalSettings::audioPath = path;
  if (!loader) {
    Report(kCannotOpen, false);
    World::Get().Destroy(ObjectRef());
    co_return;
  }
  isLoading = true;
  loader->Import(path);
  // Polls once per frame. Every way out from here must clear isLoading, or OnPicked would turn
  // down all later picks.
  while (!loader->isReady && !loader->isError) {
    Log::Info("Import progress: 0");
    co_await Wait::NextFrame();
    if (!loader) {  // the loader went with its object
      isLoading = false;
      co_return;
    }
  }
  Log::Info("Import progress: 1");
  isLoading = false;
  if (loader->isError || !loader->clip) {
    // The clip, its samples and the waveform stay those of the sound the player had.
    Report(loader->error.empty() ? std::string(kNoFile) : loader->error, true);
    co_return;
  }
  thisClip = loader->clip;
  data.assign(thisClip.Samples().begin(), thisClip.Samples().end());
  if (audioSource) {
    audioSource->Stop();
    audioSource->clip = thisClip;
  }
  if (waveform) waveform->Draw(thisClip);
}

void AudioPicker::Play() {
  if (!audioSource || !audioSource->clip) return;
  const float left = trimSliderLeft ? trimSliderLeft->Value() : 0;
  audioSource->Stop();
  // Starts at the left trim; the stop at the right trim is left to OnFrame.
  audioSource->SetTime(float(audioSource->clip.LengthSeconds()) * left);
  audioSource->Play();
}

void AudioPicker::OnSliderValueChanged() {
  if (audioSource && volumeSlider) audioSource->volume = volumeSlider->Value();
}

// Works in whole frames so channels stay paired: 2000 stereo samples are 1000 frames, and trims of
// 0.25 each keep frames 250 to 750, samples 500 to 1500.
std::vector<float> AudioPicker::Cut(std::span<const float> samples, int channels, float left, float right,
                                    float gain) {
  channels = std::max(channels, 1);
  const int64_t frames = int64_t(samples.size()) / channels;
  if (frames == 0) return {};
  int64_t start = int64_t(std::floor(double(left) * double(frames)));
  int64_t end = int64_t(std::floor((1 - double(right)) * double(frames)));
  // At least one frame survives even when the trims cross: with 1000 frames, left 0.8 and right
  // 0.5 give start 800 and end 500, and the end is raised to 801.
  start = std::clamp<int64_t>(start, 0, frames - 1);
  end = std::clamp<int64_t>(end, start + 1, frames);
  std::vector<float> kept(samples.begin() + start * channels, samples.begin() + end * channels);
  for (float& value : kept) value *= gain;  // not clamped: the encoder clamps when it writes
  return kept;
}

void AudioPicker::Select() {
  if (!audioSource || !audioSource->clip) return;  // nothing to cut yet
  const AudioClip& current = audioSource->clip;
  const float left = trimSliderLeft ? trimSliderLeft->Value() : 0;
  const float right = trimSliderRight ? trimSliderRight->Value() : 0;
  // The slider's middle, 0.5, is a gain of 1 and leaves the samples as they are.
  const float gain = volumeSlider ? volumeSlider->Value() * 2 : 1;
  // `data` follows the current clip; a clip that changed under it is read afresh.
  std::span<const float> samples(data);
  if (data.size() != current.Samples().size()) samples = current.Samples();
  std::vector<float> kept = Cut(samples, current.Channels(), left, right, gain);
  if (kept.empty()) return;
  AudioClip made = AudioClip::Create(int64_t(kept.size()) / current.Channels(), current.Channels(),
                                     current.Frequency(), current.Name());
  if (!made) return;
  made.SetData(kept);
  // Moving empties `kept`, so the new clip must have its samples first.
  data = std::move(kept);
  audioSource->Stop();
  // `current` refers to this very field, so from here on it means the new clip.
  audioSource->clip = made;
  onAudioSelect.Raise(made);
}

}  // namespace kb
