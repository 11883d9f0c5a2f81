// The builder's firearm pieces: the panel that sets the gun's numbers, bullet colour and shot
// sound, and the four point tools (bullet, grab, muzzle flash, shell) that place the points the
// game uses when the weapon fires or is held. Each tool shows a draggable marker on the builder's
// world canvas and the point's coordinates, in the edited object's own units, in two fields.
//
// Everything is written straight into the live object; the mod packer reads it from there.
// Text that is no whole number for its field changes nothing and the field shows the value again.
#pragma once

#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"

namespace kb {

class EffectSelectorSettings;
class Gun;
class Image;
class InputField;
class Properties;
class Toggle;

// Whether typed `text` is a finished number for a field: an expression that works out to a finite
// number, and to a whole one where `isDecimal` is false. "3*" or "" is not.
bool IsFinishedNumber(std::string_view text, bool isDecimal);

class SetFirearmsSettings : public Component {
 public:
  Ref<Gun> gun;
  Ref<InputField> damage;
  Ref<InputField> penetration;
  Ref<InputField> bulletsPerShot;  // a whole number
  Ref<InputField> shootingDelay;
  Ref<InputField> recoil;
  Ref<InputField> spread;
  Ref<InputField> temperatureAddition;
  Ref<InputField> bulletHitForce;
  Ref<EffectSelectorSettings> effectSelector;          // the muzzle flash and its colour
  Ref<EffectSelectorSettings> particleEffectSelector;  // the shells
  Template colorPickerObject;                          // the colour dialog (a ColorPickerDialog)
  Template audioPicker;                                // the sound pop-up (an AudioPicker)
  Ref<Toggle> muzzleToggle;      // shows whether the gun has a muzzle-flash point (optional)
  Ref<Image> bulletColorSwatch;  // shows the bullet colour (optional)

  void OnStart() override;

  // Each takes the field's text; text that is no number of the field's kind changes nothing.
  void SetDamage(const std::string& text);
  void SetPenetration(const std::string& text);
  void SetBulletsPerShot(const std::string& text);
  void SetDelay(const std::string& text);
  void SetRecoil(const std::string& text);
  void SetSpread(const std::string& text);
  void SetTemperature(const std::string& text);
  void SetHitForce(const std::string& text);

  // The chooser fields' choices into the gun; the no-effect entry stores none.
  void SetEffect();
  void SetParticleEffect();
  void GetColor();
  void SetColor(Color color);
  void GetAudio();
  void SetAudio(const AudioClip& clip);

  // The text a field shows for the gun's current value, for a field that refused its text.
  std::string Shown(const Ref<InputField>& field) const;

 private:
  Gun* FindGun();
  void SetNumber(float Gun::*number, const std::string& text);
};

// A point's marker on the world canvas: dragging it moves it under the finger and raises
// onGrabTransformDrag, on which its tool moves the point and fills the fields.
class GrabTransformPreview : public Component, public DragHandler {
 public:
  using DragDelegate = Event<>;
  DragDelegate onGrabTransformDrag;
  // The marker's side as a fraction of the view's height, kept at every zoom so that it neither
  // hides a small object nor shrinks out of reach; 0 keeps the scale it was made with.
  float viewFraction = 0;

  void OnLateFrame() override;
  void OnDrag(const PointerEvent& e) override { Drag(e.position); }
  // The marker to the world point under `screenPoint` (its z kept), then the event.
  void Drag(Vec2 screenPoint);
};

// What the four point tools share. The point is a child of the edited object; the marker lies on
// ModMenuGlobalSettings::worldCanvas and goes with the tool, the point stays.
class PointTool : public Component {
 public:
  Template markerTemplate;  // carries a GrabTransformPreview
  Template pointTemplate;   // an empty point, placed where it should start
  Ref<Toggle> toggle;       // none for the bullet point
  Ref<InputField> inputFieldX;
  Ref<InputField> inputFieldY;
  Ref<SceneObject> marker;  // the created marker
  Ref<SceneObject> point;   // the point in use
  Ref<SceneObject> edited;  // the object whose point this is

  void OnDestroy() override;
  // The marker moved: the point follows it in x and y, and the fields show its local place.
  void SetInputFields();
  // The fields were edited: with both filled, the point and the marker move to that local place.
  void SetPreviewPositon();
  // The text a coordinate field shows for the point's current place.
  std::string Shown(const Ref<InputField>& field) const;
  // Makes the marker, and the point when there is none, and keeps them in step.
  void MakeMarker();
  // Removes the marker and the point; the slot is emptied.
  void RemovePoint();

 protected:
  // The gun's or the object's field that holds the point.
  virtual Ref<SceneObject>* Slot() = 0;
  // Whether the slot holds a point of this kind (the grab slot holding the object itself does not).
  virtual bool HasPoint();
  // Hides the tool's row: living objects have no such points.
  bool HiddenForLiving();
};

// The three points a gun keeps in fields of its own. A tool with a switch (muzzle flash, shell)
// shows whether the gun has its point and makes or removes it; the bullet point has no switch.
class GunPointTool : public PointTool {
 public:
  Ref<Gun> gun;
  void OnStart() override;
  void OnToggleChanged();
  void AddMuzzleFlashTransformPreview() { MakeMarker(); }

 protected:
  explicit GunPointTool(Ref<SceneObject> Gun::*slot) : slot_(slot) {}
  Ref<SceneObject>* Slot() override;

 private:
  Ref<SceneObject> Gun::*slot_;
};

// The bullet point: every gun has one, and it is never removed.
class AddBulletTransform : public GunPointTool {
 public:
  AddBulletTransform();
};

class AddGrabTransform : public PointTool {
 public:
  Ref<Properties> selectedProperties;
  void OnStart() override;
  void OnToggleChanged();
  void AddGrabTransformPreview() { MakeMarker(); }

 protected:
  Ref<SceneObject>* Slot() override;
  bool HasPoint() override;
};

class AddMuzzleFlashTransform : public GunPointTool {
 public:
  AddMuzzleFlashTransform();
};

class AddShellTransform : public GunPointTool {
 public:
  AddShellTransform();
};

}  // namespace kb
