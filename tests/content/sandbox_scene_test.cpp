#include "lib/sandbox_scene.h"

#include <gtest/gtest.h>

#include "../platform/world_fixture.h"
#include "core/auto_mass.h"
#include "core/material_code.h"
#include "core/properties.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

using SandboxSceneTest = WorldTest;

// The props are real game objects: skinned colliders, mass from their material, and they settle.
TEST_F(SandboxSceneTest, PropsCarryPropertiesAndWeighWhatTheirMaterialSays) {
  World& world = World::Get();
  RegisterSandboxScene(world, "Sandbox");
  world.LoadScene("Sandbox");
  for (int i = 0; i < 120; i++) world.Frame(1 / 60.0f);

  int crates = 0;
  for (const Ref<SceneObject>& root : world.Roots()) {
    if (root->name != "Crate(Clone)") continue;
    crates++;
    const BoxCollider& box = *root->Get<BoxCollider>();
    ASSERT_NE(root->Get<Properties>(), nullptr);
    EXPECT_NEAR(box.size.x, 0.98f, 1e-5f);
    EXPECT_EQ(MaterialLetter(box), 'm');
    EXPECT_NEAR(root->Get<Body>()->Mass(), 12.779f, 1e-3f);  // wood, 1 x 1
    EXPECT_TRUE(IsFinite(root->Position()));
    EXPECT_GT(root->Position().y, 0.4f);  // resting on the ground, not through it
  }
  EXPECT_EQ(crates, 10);
}

}  // namespace
}  // namespace kb
