/*
 * Builds clips, and makes the properties for sprite colours and material values here instead of
 * looking them up in a table. The Animate functions shape their input into a target and plain
 * float keys and hand them to AddTrack, which keeps at most one track per target. A colour becomes
 * four separate float tracks. Building calls return the clip even when they refuse their input, so
 * a chain goes on after a warning.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <array>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/log.h"

namespace kb {

namespace {
// Later writes go to this instance and do not reach others that share the original. The float and
// colour properties below use this same function as `prepare`, so a renderer driven by both gets
// one instance.
void GiveOwnMaterial(Component& c) {
  auto& renderer = static_cast<Renderable&>(c);
  renderer.material = renderer.material.Instance();
}

PropertyRef MaterialFloat(std::string name) {
  AnimatableProperty p;
  p.key = "material:" + name;
  p.find = &FindComponentOf<Renderable>;
  p.get = [name](const Component& c) { return static_cast<const Renderable&>(c).material.GetFloat(name); };
  p.set = [name](Component& c, float v) { static_cast<Renderable&>(c).material.SetFloat(name, v); };
  p.prepare = &GiveOwnMaterial;
  return std::make_shared<const AnimatableProperty>(std::move(p));
}

PropertyRef MaterialColorChannel(std::string name, int channel) {
  AnimatableProperty p;
  p.key = "material:" + name + kColorChannels[channel];
  p.find = &FindComponentOf<Renderable>;
  p.get = [name, channel](const Component& c) {
    Vec4 v = static_cast<const Renderable&>(c).material.GetColor(name).ToVec4();
    return v[channel];
  };
  // The colour is written whole, so the current one is read back and one component replaced:
  // channel 1 set to 0.5 on (1, 1, 1, 1) gives (1, 0.5, 1, 1). The four channel tracks can then
  // write in turn without undoing each other.
  p.set = [name, channel](Component& c, float value) {
    Material& m = static_cast<Renderable&>(c).material;
    Vec4 v = m.GetColor(name).ToVec4();
    v[channel] = value;
    m.SetColor(name, Color(v.r, v.g, v.b, v.a));
  };
  p.prepare = &GiveOwnMaterial;
  return std::make_shared<const AnimatableProperty>(std::move(p));
}

PropertyRef SpriteColorChannel(int channel) {
  // Made on the first call and shared by later ones. The index is not checked: channel must be 0
  // to 3.
  static const std::array<PropertyRef, 4> channels = [] {
    std::array<PropertyRef, 4> made;
    for (int c = 0; c < 4; c++) {
      AnimatableProperty p;
      p.key = std::string("SpriteRenderer.color") + kColorChannels[c];
      p.find = &FindComponentOf<SpriteRenderer>;
      p.get = [c](const Component& comp) {
        return static_cast<const SpriteRenderer&>(comp).color.ToVec4()[c];
      };
      p.set = [c](Component& comp, float value) {
        Color& color = static_cast<SpriteRenderer&>(comp).color;
        float* fields[4] = {&color.r, &color.g, &color.b, &color.a};
        *fields[c] = value;
      };
      made[c] = std::make_shared<const AnimatableProperty>(std::move(p));
    }
    return made;
  }();
  return channels[channel];
}
}  // namespace

// Properties compare by key because each material call makes a new object: two tracks for
// "_BurnScale" hold different pointers but the same key, "material:_BurnScale". The channel counts
// only when neither side has a property.
bool TrackTarget::SameAs(const TrackTarget& o) const {
  if (path != o.path) return false;
  if (!property || !o.property) return !property && !o.property && channel == o.channel;
  return property->key == o.property->key;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), lengthGiven_(true), loop_(loop) {
  if (!IsFinite(length) || length < 0) {
    Log::Warningf("Animation clip \"{}\": length {} is not a finite duration; it ends with its last key",
                  name_, length);
    length_ = 0;
    lengthGiven_ = false;
  }
}

// Without a usable given length the end is worked out on each call and grows with the content:
// keys up to 0.5 s and an event at 0.8 s make 0.8.
float AnimationClip::Length() const {
  return lengthGiven_ ? length_ : ContentEnd();
}

float AnimationClip::ContentEnd() const {
  float end = 0;
  for (const Track& t : tracks_) end = std::max(end, t.curve.EndTime());
  for (const AnimationEvent& e : events_) end = std::max(end, e.time);
  return end;
}

void AnimationClip::AddTrack(TrackTarget target, std::span<const Keyframe> keys) {
  AnimationCurve curve(keys);
  if (curve.Empty()) {
    Log::Warningf("Animation clip \"{}\": a track on \"{}\" has no usable keys; skipped", name_, target.path);
    return;
  }
  // A duplicate keeps its place in the list and only its curve changes. Empty curves have returned
  // by now, so unusable keys cannot wipe out an earlier track.
  for (Track& t : tracks_)
    if (t.target.SameAs(target)) {
      Log::Warningf("Animation clip \"{}\": a value on \"{}\" is driven twice; the last track wins", name_,
                    target.path);
      t.curve = std::move(curve);
      return;
    }
  tracks_.push_back({std::move(target), std::move(curve)});
}

AnimationClip& AnimationClip::Animate(std::string path, TransformChannel channel,
                                      std::vector<Keyframe> keys) {
  AddTrack({std::move(path), channel, nullptr}, keys);
  return *this;
}

AnimationClip& AnimationClip::AnimateProperty(std::string path, PropertyRef property,
                                              std::string_view nameForLog, std::span<const Keyframe> keys) {
  if (!property) {
    Log::Warningf("Animation clip \"{}\": \"{}\" is not an animatable field; track on \"{}\" skipped", name_,
                  nameForLog, path);
    return *this;
  }
  AddTrack({std::move(path), TransformChannel::PositionX, std::move(property)}, keys);
  return *this;
}

std::vector<Keyframe> AnimationClip::ColorChannel(std::span<const ColorKeyframe> keys, int channel) {
  std::vector<Keyframe> out;
  out.reserve(keys.size());
  // Keys are not checked here; a non-finite value in one channel later drops the key from that
  // channel's curve alone.
  for (const ColorKeyframe& k : keys) out.push_back({k.time, k.value.ToVec4()[channel], k.interpolation});
  return out;
}

AnimationClip& AnimationClip::AnimateSpriteColor(std::string path, std::span<const ColorKeyframe> keys) {
  for (int c = 0; c < 4; c++) AnimateProperty(path, SpriteColorChannel(c), "color", ColorChannel(keys, c));
  return *this;
}

AnimationClip& AnimationClip::AnimateMaterialFloat(std::string path, std::string_view name,
                                                   std::vector<Keyframe> keys) {
  return AnimateProperty(std::move(path), MaterialFloat(std::string(name)), name, keys);
}

AnimationClip& AnimationClip::AnimateMaterialColor(std::string path, std::string_view name,
                                                   std::span<const ColorKeyframe> keys) {
  for (int c = 0; c < 4; c++)
    AnimateProperty(path, MaterialColorChannel(std::string(name), c), name, ColorChannel(keys, c));
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string message, MessageArg arg) {
  if (!IsFinite(time)) {
    Log::Warningf("Animation clip \"{}\": event \"{}\" at time {} dropped", name_, message, time);
    return *this;
  }
  // With a given length of 0.2 s, an event at 0.3 moves to 0.2 and one at -1 to 0. Otherwise only
  // the lower bound holds, since a late event itself extends the clip.
  float clamped = lengthGiven_ ? std::clamp(time, 0.0f, length_) : std::max(time, 0.0f);
  if (clamped != time)
    Log::Warningf("Animation clip \"{}\": event \"{}\" at {} s moved into the clip, to {} s", name_, message,
                  time, clamped);
  AnimationEvent e{clamped, std::move(message), std::move(arg)};
  // Inserts after events of equal time, so those stay in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), clamped,
                             [](float t, const AnimationEvent& ev) { return t < ev.time; });
  events_.insert(at, std::move(e));
  return *this;
}

}  // namespace kb
