// Animation clips: shared values that content builds in code. A clip has a name, a length in seconds,
// loops or not, and tracks: curves that drive one value each on an object found by a path of child
// names relative to the animated object ("UpperBody/UpperArm"; empty for the object itself). A
// track drives a transform channel or an animatable float of a component (see animatable.h).
// Events at times in the clip send a message by name to the animated object.
//
//     auto slide = std::make_shared<AnimationClip>("Slide", 0.2f, false);
//     slide->Animate("Slide", TransformChannel::PositionX, {{0, 0}, {0.1f, -0.3f}, {0.2f, 0}});
//     slide->AddEvent(0.1f, "ThrowShell").AddEvent(0.2f, "StopAnimation");
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/animation/animatable.h"
#include "platform/animation/animation_curve.h"
#include "platform/scene/message.h"

namespace kb {

// Local transform channels. Angles are degrees about z.
enum class TransformChannel { PositionX, PositionY, Angle, ScaleX, ScaleY };

struct ColorKeyframe {
  float time = 0;
  Color value;
  Interpolation interpolation = Interpolation::Linear;
};

struct AnimationEvent {
  float time = 0;       // seconds from the clip's start, within [0, length]
  std::string message;  // sent to the animated object, reaching every component that declares it
  MessageArg arg;
};

// What a track drives: a transform channel when `property` is empty, else that property.
struct TrackTarget {
  std::string path;
  TransformChannel channel = TransformChannel::PositionX;
  PropertyRef property;
  bool SameAs(const TrackTarget& o) const;
};

struct Track {
  TrackTarget target;
  AnimationCurve curve;
};

class AnimationClip {
 public:
  // A non-finite or negative length is repaired, with a warning, to the end of the last key or
  // event added before the first evaluation (see Length()).
  AnimationClip(std::string name, float length, bool loop = false);

  const std::string& Name() const { return name_; }
  float Length() const;
  // A clip of length 0 is a pose: it never loops.
  bool Loops() const { return loop_ && Length() > 0; }
  std::span<const Track> Tracks() const { return tracks_; }
  std::span<const AnimationEvent> Events() const { return events_; }  // sorted by time

  // ---- building (content) ----
  AnimationClip& Animate(std::string path, TransformChannel channel, std::vector<Keyframe> keys);
  // A float declared animatable by T (see animatable.h). An undeclared name is skipped with a warning.
  template <class T>
  AnimationClip& AnimateField(std::string path, std::string_view field, std::vector<Keyframe> keys) {
    return AnimateProperty(std::move(path), AnimatableTableOf<T>().Find(field), field, keys);
  }
  // A colour declared animatable by T: four tracks, one per channel.
  template <class T>
  AnimationClip& AnimateColor(std::string path, std::string_view field, std::span<const ColorKeyframe> keys) {
    const AnimatableTable& table = AnimatableTableOf<T>();
    for (int c = 0; c < 4; c++) {
      std::string name = std::string(field) + kColorChannels[c];
      AnimateProperty(path, table.Find(name), name, ColorChannel(keys, c));
    }
    return *this;
  }
  // The colour of a sprite renderer.
  AnimationClip& AnimateSpriteColor(std::string path, std::span<const ColorKeyframe> keys);
  // A float or colour value of a renderer's material by name ("_BurnScale", "_Color"). The animator
  // gives each renderer it drives a material of its own, so clones and templates do not share it.
  AnimationClip& AnimateMaterialFloat(std::string path, std::string_view name, std::vector<Keyframe> keys);
  AnimationClip& AnimateMaterialColor(std::string path, std::string_view name,
                                      std::span<const ColorKeyframe> keys);
  // Any property, for bindings built elsewhere. An empty property is skipped with a warning.
  AnimationClip& AnimateProperty(std::string path, PropertyRef property, std::string_view nameForLog,
                                 std::span<const Keyframe> keys);
  // An event outside [0, length] is clamped into it.
  AnimationClip& AddEvent(float time, std::string message, MessageArg arg = {});

 private:
  static std::vector<Keyframe> ColorChannel(std::span<const ColorKeyframe> keys, int channel);
  void AddTrack(TrackTarget target, std::span<const Keyframe> keys);
  float ContentEnd() const;

  std::string name_;
  float length_;
  bool lengthGiven_;
  bool loop_;
  std::vector<Track> tracks_;
  std::vector<AnimationEvent> events_;
};

using ClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace kb
