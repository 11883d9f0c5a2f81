/*
 * Fastens a loose device to a stump, draws the lost limb in and joins it back on. Start-up or a
 * touch leads to WearToObj, which picks a socket and stores it in secondId, along with the stump
 * and the lost limb. The physics step works from those fields: Pull moves the limb and sets the
 * hum and spin values, Spin shows them on the disc, and Heal builds the joints once the limb is
 * near. The helpers at the top read the stump's current children, so their answers change as limbs
 * come and go.
 */
#include "living/medical/limb_connector.h"

#include <algorithm>
#include <cmath>

#include "core/properties.h"
#include "core/splash.h"
#include "living/head.h"
#include "living/human_controller.h"
#include "living/medical/fastening.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/contact.h"
#include "platform/physics/joints.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace kb {

namespace {

using Socket = HumanController::ConnectablePart;

// The result points into the stump's own list, so it holds just until that list changes.
const Socket* SocketFor(const HumanController& stump, int id) {
  for (const Socket& socket : stump.connectableParts)
    if (socket.ID == id) return &socket;
  return nullptr;
}

// The stump's sockets whose limbs are not there, in the order of its list.
std::vector<Socket> MissingChildren(const HumanController& stump) {
  // Strikes one socket per attached limb off a copy of the list: with sockets 2, 4 and 7 and a
  // direct child of partIndex 4, sockets 2 and 7 remain.
  std::vector<Socket> missing = stump.connectableParts;
  for (const Ref<SceneObject>& child : stump.Object().Children()) {
    if (!child) continue;
    if (HumanController* limb = child->Get<HumanController>()) {
      auto it = std::find_if(missing.begin(), missing.end(),
                             [&](const Socket& s) { return s.ID == limb->partIndex; });
      if (it != missing.end()) missing.erase(it);
    }
  }
  return missing;
}

bool IsWithin(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* o = &object; o; o = o->ParentPtr())
    if (o == &ancestor) return true;
  return false;
}

// The limb with that partIndex under the stump's human, not one that carries the stump itself.
HumanController* LostLimb(const HumanController& stump, int id) {
  SceneObject* root = stump.HumanRoot();
  if (!root) return nullptr;
  // The search covers the whole human and the first match wins. IsWithin is also true for an
  // object and itself, which rules out the stump as its own lost limb.
  for (HumanController* limb : root->GetAllInChildren<HumanController>(true))
    if (limb->partIndex == id && !IsWithin(stump.Object(), limb->Object())) return limb;
  return nullptr;
}

}  // namespace

int LimbConnector::ControllersInChildren(const SceneObject& limb) {
  int count = 0;
  for (const Ref<SceneObject>& child : limb.Children())
    if (child && child->Get<HumanController>()) count++;
  return count;
}

// A connector holds a socket once it is weared and while it is a direct child of the stump. With
// sockets 2 and 7 empty and one such connector on 2, the answer is 7.
std::optional<int> LimbConnector::FreeSocket(const HumanController& stump) {
  std::vector<int> served;
  for (const Ref<SceneObject>& child : stump.Object().Children())
    if (child)
      if (LimbConnector* other = child->Get<LimbConnector>(); other && other->weared)
        served.push_back(other->secondId);
  for (const Socket& socket : MissingChildren(stump))
    if (std::find(served.begin(), served.end(), socket.ID) == served.end()) return socket.ID;
  return std::nullopt;
}

HumanController* LimbConnector::FindSecond(const HumanController& stump) {
  std::optional<int> id = FreeSocket(stump);
  return id ? LostLimb(stump, *id) : nullptr;
}

void LimbConnector::PlaySound(const AudioClip& clip, float volume) {
  medical::PlayFrom(clip, volume, Object().Position(), nullptr);
}

void LimbConnector::OnStart() {
  // Spawned on a limb that has lost everything below it: fasten at once.
  if (medical::IsLoose(Object()))
    for (Collider* other : medical::Overlapping(Object())) {
      // Tested again for each collider, because a successful WearToObj inside the loop changes the
      // answer.
      if (!medical::IsLoose(Object()) || weared) break;
      const SceneObject& limb = other->Object();
      if (medical::LimbOf(limb) && limb.GetAllInChildren<HumanController>(true).size() == 1)
        WearToObj(limb.Self(), true);
    }
  if (SpriteRenderer* disc = spinner.Get()) disc->material = disc->material.Instance();
}

void LimbConnector::OnContactBegin(const Contact& contact) {
  Collider* touched = contact.otherCollider.Get();
  HumanController* limb = touched ? medical::LimbOf(touched->Object()) : nullptr;
  if (!limb || weared || !medical::IsLoose(Object())) return;
  // As many child limbs as sockets means nothing is lost. FindSecond then demands that the limb
  // itself can be found, which WearToObj does not.
  if (ControllersInChildren(limb->Object()) >= int(limb->connectableParts.size())) return;
  if (FindSecond(*limb)) WearToObj(touched->Object().Self(), true);
}

void LimbConnector::PlayBurst() {
  const Splash* splash = trgObject ? trgObject->Get<Splash>() : nullptr;
  const Template& burst =
      splash && splash->isUnderWater && wearEffectUnderwater ? wearEffectUnderwater : wearEffect;
  if (burst) World::Get().Instantiate(burst.Root(), {}, Object().Position(), Quat(1, 0, 0, 0));
}

void LimbConnector::GoAway() {
  PlayBurst();
  PlaySound(takeOffSound, 1);
  World::Get().Destroy(ObjectRef());
}

void LimbConnector::WearToObj(Ref<SceneObject> obj, bool playSound) {
  HumanController* stump = obj ? medical::LimbOf(*obj) : nullptr;
  SceneObject& self = Object();
  if (!stump || !self.Get<Body>() || weared) return;
  // One connector per socket: a second one takes the next free socket, or none.
  std::optional<int> socketId = FreeSocket(*stump);
  // Nothing has changed up to here, so a refused stump leaves the connector as it was.
  if (!socketId) return;
  secondId = *socketId;
  trgObject = obj;
  stump->StopBleeding();
  PlayBurst();
  for (Joint* joint : self.GetAll<Joint>()) World::Get().Destroy(Ref<Component>(joint));
  if (playSound) PlaySound(wearSound, 1);

  // Must precede the socket offset, which is added to the local position left here. Heal later
  // brings the limb's joint to the resulting place.
  medical::PlaceOn(self, *obj, sortingPos);
  if (const Socket* socket = SocketFor(*stump, secondId))
    self.SetLocalPosition(self.LocalPosition() + Vec3(socket->localPos, 0));

  const float width = medical::LimbSpriteWidth(*obj);
  if (SpriteRenderer* renderer = self.Get<SpriteRenderer>()) {
    float height =
        renderer->drawMode == SpriteDrawMode::Simple ? renderer->sprite.Size().y : renderer->size.y;
    medical::DrawWithLimb(*renderer, *obj, Vec2(width + kPictureOutset, height));
  }
  if (SpriteRenderer* disc = spinner.Get())
    if (const SpriteRenderer* limbRenderer = obj->Get<SpriteRenderer>())
      disc->orderInLayer = limbRenderer->orderInLayer + 1;
  // The floor keeps the box positive on thin limbs: width 0.3 gives 0.24, while 0.05 would give
  // -0.01 and becomes 0.02.
  if (BoxCollider* box = self.Get<BoxCollider>()) box->size.x = std::max(width - kColliderInset, 0.02f);
  if (stump->properties) medical::KeepLimbSize(*stump->properties);
  if (Properties* own = self.Get<Properties>()) medical::JoinHuman(self, *own, *stump);
  medical::DropBody(self);
  // From here FreeSocket counts this connector, and further calls return early, so the gifts below
  // are given once.
  weared = true;
  stump->health += kHealthGift;
  if (Head* head = stump->headScript.Get()) head->integrity += kBrainGift;
  trgObjectController = Ref<HumanController>(stump);
  // Can be null when OnStart did the fastening; the physics step then makes the device go away.
  trgSecondController = Ref<HumanController>(LostLimb(*stump, secondId));
}

void LimbConnector::OnFrame() {
  if (AudioSource* hum = grabSource.Get()) hum->pitch = grabPitch * World::Get().time.timeScale;
}

void LimbConnector::OnPhysicsStep() {
  if (!weared) return;
  if (AudioSource* wait = wearSource.Get(); wait && wait->IsPlaying()) return;
  HumanController* limb = trgSecondController.Get();
  if (!limb || !trgObjectController) {
    GoAway();
    return;
  }
  // A limb without a Body cannot take a force: the hum stops and the disc holds its angle, but the
  // device stays on.
  if (limb->Get<Body>()) {
    Pull(*limb);
  } else {
    spinSpeed = 0;
    if (AudioSource* hum = grabSource.Get()) hum->Stop();
  }
  Spin();
}

void LimbConnector::Pull(HumanController& limb) {
  Body& body = *limb.Get<Body>();
  HumanController& stump = *trgObjectController;
  AudioSource* hum = grabSource.Get();
  if (hum && !hum->IsPlaying()) hum->Play();
  Vec2 v = Vec2(stump.Object().Position()) - Vec2(limb.Object().Position());
  float d = glm::length(v);
  // Origins at the same point would divide zero by zero; the zero vector gives no pull instead.
  Vec2 u = d > 0 ? v / d : Vec2(0);
  // At d = 20, f is 50 - 10 = 40 N, which gives volume 0.8, pitch 9 and a spin of 0.8 cut to 0.4.
  // The spin stays at that cap while f is 20 or more, up to 60 units away.
  float f = kMaxPull - std::clamp(d * kPullFalloff, 0.0f, kMaxPull);
  const Socket* socket = SocketFor(stump, secondId);
  Vec2 joint =
      socket ? Vec2(limb.Object().TransformPoint(Vec3(socket->outPos, 0))) : Vec2(limb.Object().Position());
  // Pulling at the joint rather than the centre also turns the limb, so that its joint end leads.
  body.AddForceAtPosition(u * f, joint);
  if (hum) hum->volume = f / kMaxPull;
  grabPitch = f / 5 + 1;
  body.AddForce(-kDamping * body.Velocity());
  spinSpeed = std::clamp(f / kMaxPull, 0.0f, kMaxSpin);
  if (d < kJoinDistance) Heal(limb);
}

void LimbConnector::Spin() {
  // The wrap falls on a whole number of turns, so it does not show: 99.8 + 0.4 becomes 0.2, the
  // same angle.
  spinOffset_ = std::fmod(spinOffset_ + spinSpeed, kSpinRound);
  SpriteRenderer* disc = spinner.Get();
  if (!disc) return;
  disc->material.SetVector("_Offset", Vec4(spinOffset_, 0, 0, 0));
  disc->material.SetFloat("_Intensivity", spinSpeed);
  // One whole offset is one turn of the disc.
  disc->Object().SetLocalAngle(-spinOffset_ * 360);
}

void LimbConnector::Heal(HumanController& limb) {
  HumanController& stump = *trgObjectController;
  const Socket* socket = SocketFor(stump, secondId);
  Body* stumpBody = stump.Get<Body>();
  // No joint has been made yet and the device stays on, so a later step can try again.
  if (!socket || !stumpBody) return;
  SceneObject& m = limb.Object();
  // Rotation comes first because the joint's world point depends on it. The limb then shifts by
  // the remaining gap, with its z kept.
  m.SetRotation(stump.Object().Rotation());
  Vec3 joint = m.TransformPoint(Vec3(socket->outPos, 0));
  Vec3 to = Object().Position();
  m.SetPosition(m.Position() + Vec3(to.x - joint.x, to.y - joint.y, 0));

  HingeJoint& bone = m.Add<HingeJoint>();
  // Turned off so that the socket's points are used: outPos in the limb's space and localPos in
  // the stump's.
  bone.autoConfigureConnectedAnchor = false;
  bone.connectedBody = Ref<Body>(stumpBody);
  bone.anchor = socket->outPos;
  bone.connectedAnchor = socket->localPos;
  bone.useLimits = false;
  limb.hinge = bone;
  DistanceJoint& flesh = m.Add<DistanceJoint>();
  flesh.connectedBody = Ref<Body>(stumpBody);
  flesh.anchor = socket->outPos;
  flesh.autoConfigureConnectedAnchor = false;
  flesh.connectedAnchor = socket->localPos;
  flesh.breakForce = kFleshBreakForce;
  // Makes the joint a leash, slack up to kFleshSlack and resisting just beyond it.
  flesh.maxDistanceOnly = true;
  flesh.autoConfigureDistance = false;
  flesh.distance = kFleshSlack;
  limb.distJoint = flesh;
  limb.localPartPos = socket->localPos;
  limb.localDistJointPos = socket->outPos;

  // As a child of the stump, the limb takes its socket off the MissingChildren list.
  m.SetParent(stump.Object().Self(), true);
  m.SetAsFirstSibling();
  if (limb.properties) {
    auto& joints = limb.properties->joints;
    joints.push_back(Ref<Joint>(flesh));
    joints.push_back(Ref<Joint>(bone));
    std::erase_if(joints, [](const Ref<Joint>& j) { return !j; });
  }
  for (HumanController* below : limb.LimbsBelow()) below->rootIndex = stump.rootIndex;
  // The new bone starts loose, so it is broken until the heal sets it.
  limb.isBoneBreak = true;
  limb.HealBone();
  limb.StopBleeding();
  if (Head* head = limb.headScript.Get()) head->CountOfControllers();
  GoAway();
}

}  // namespace kb
