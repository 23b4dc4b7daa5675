// Ray tests visit the colliders their world lists: ones woken late are found, destroyed
// and inactive ones are not.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

using namespace engine;

TEST(Physics, RayTestsSeeCollidersWokenLateAndNotDestroyedOrInactiveOnes) {
    World w;
    auto box = [&](const char* name, float z) {
        Object* o = w.CreateObject(name);
        o->SetPosition({0, 0, z});
        o->AddComponent<BoxCollider>();
        return o;
    };
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    RaycastHit hit;
    Object* far = box("Far", 5);
    Object* late = w.CreateObject("Late");
    late->SetActive(false);
    late->SetPosition({0, 0, 0});
    late->AddComponent<BoxCollider>();  // wakes only when its object first activates
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.object, far);
    late->SetActive(true);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.object, late);
    Object* near = box("Near", -5);
    w.Destroy(near);  // pending until the end of the frame: already not hit
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.object, late);
    w.Tick(0.1);
    late->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.object, far);
}
