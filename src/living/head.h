// Head: the brain, the oxygen and the blood colour of a human, on its head limb. It also keeps a
// living, standing human upright by pushing the head above the lower body each physics step, and
// blinds the eyes after a flash.
#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/message.h"
#include "platform/scene/ref.h"

namespace kb {

class Body;
class HumanController;
class IsOnGround;
class Properties;
class Splash;

class Head : public Component {
 public:
  static constexpr float kFullIntegrity = 1500;
  static constexpr float kFullOxygen = 100;
  static constexpr float kOxygenUse = 5;      // per second under water
  static constexpr float kOxygenRegain = 30;  // per second in air
  static constexpr float kSuffocation = 250;  // brain lost per second without oxygen
  static constexpr int kIntactLimbs = 14;
  static constexpr float kGreyHeadChance = 1e-6f;

  Ref<HumanController> humanController;  // template
  Ref<SceneObject> lowerBody;            // template: the limb the head balances over
  Ref<Splash> mouth;                     // template: the mouth's water sensor
  Color color{0.55f, 0.03f, 0.04f, 1};   // template: the human's blood colour
  Color originalColor{0.55f, 0.03f, 0.04f, 1};
  bool isFlashed = false;
  bool canBreathUnderWater = false;
  float integrity = kFullIntegrity;  // brain, 0..1500
  float oxygen = kFullOxygen;        // 0..100
  Ref<Body> rb;
  Ref<IsOnGround> grounded, grounded2;
  Ref<Properties> properties;
  int controllersCount = kIntactLimbs;

  void Flash();
  void ChangeBloodColorOnStart(Color colorToChange);
  void CountOfControllers();

  static void DeclareMessages(Messages<Head>& m);
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void Breathe(float dt);
  void KillTree();
  bool CanBalance() const;
  void Balance(float dt);
  void GreyHead();
};

}  // namespace kb
