/*
 * Checks which collider a point query finds once rotation, scale, offset and parents have been
 * applied. The Collider helper builds an object with a given pose, the test then sets the shape's
 * own fields, and HitName returns the name of the object that was hit. Points are chosen just
 * inside and just outside the expected outline, so a wrong transform changes the answer. The last
 * two tests repeat queries while objects are switched off, reordered, moved, destroyed or added.
 */
#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Physics2D.h"
#include "support/EngineFixture.h"

using namespace engine;

class Physics2DTest : public EngineFixture {
protected:
    // Position, angle and scale are local to the parent. The shape keeps its default size until
    // the caller changes it.
    template <class T>
    T* Collider(const std::string& name, glm::vec2 position, float degrees = 0, glm::vec2 scale = {1, 1},
                Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform.localPosition = {position, 0};
        object->transform.SetLocalEulerZ(degrees);
        object->transform.localScale = {scale, 1};
        return object->AddComponent<T>();
    }
    static const char* HitName(glm::vec2 point) {
        // The direction is zero, so the ray has no length and asks only what lies at the point.
        const RaycastHit2D hit = Physics2D::Raycast(point, {0, 0});
        // The text belongs to the hit object's name, so it must be used before that object is
        // destroyed or renamed.
        return hit ? hit.collider->gameObject->name.c_str() : "nothing";
    }
};

TEST_F(Physics2DTest, ARotatedBoxIsHitAlongItsTurnedAxesOnly) {
    auto* box = Collider<BoxCollider2D>("box", {1, 1}, 90);
    // Turned about (1, 1), the box covers x from 0.5 to 1.5 and y from -1 to 3, so 2.8 is inside
    // along y and 1.6 is just outside along x.
    box->size = {4, 1};  // long along its local x, which now points up
    EXPECT_STREQ(HitName({1, 2.8f}), "box");
    EXPECT_STREQ(HitName({1, -0.8f}), "box");
    EXPECT_STREQ(HitName({2.8f, 1}), "nothing");  // inside the box as it would lie unturned
    EXPECT_STREQ(HitName({1.6f, 1}), "nothing");
}

TEST_F(Physics2DTest, AScaledCircleStretchesWithItsObject) {
    auto* circle = Collider<CircleCollider2D>("circle", {0, 0}, 0, {3, 1});
    // The scale makes half axes of 1.5 and 0.5. The point (0, 0.6) would be hit if the larger
    // scale were used for both.
    circle->radius = 0.5f;
    EXPECT_STREQ(HitName({1.4f, 0}), "circle");
    EXPECT_STREQ(HitName({0, 0.45f}), "circle");
    EXPECT_STREQ(HitName({0, 0.6f}), "nothing");
    EXPECT_STREQ(HitName({1.6f, 0}), "nothing");
}

TEST_F(Physics2DTest, ACollidersOffsetTurnsAndScalesWithTheParentChain) {
    GameObject* wheel = GameObject::Create("wheel");
    wheel->transform.localPosition = {0, -3, 0};
    wheel->transform.SetLocalEulerZ(90);
    wheel->transform.localScale = {2, 2, 1};
    auto* tile = Collider<CircleCollider2D>("tile", {1, 0}, 0, {1, 1}, &wheel->transform);
    // The parent's scale doubles this to 0.5, so 0.4 from the centre hits and 0.6 misses.
    tile->radius = 0.25f;
    tile->offset = {0.5f, 0};
    // Local (1.5, 0) under a parent turned 90 degrees and doubled: world (0, -3 + 3).
    EXPECT_STREQ(HitName({0, 0}), "tile");
    EXPECT_STREQ(HitName({0.4f, 0}), "tile");
    EXPECT_STREQ(HitName({0.6f, 0}), "nothing");
    EXPECT_STREQ(HitName({3, -3}), "nothing");  // where it would sit unturned
}

TEST_F(Physics2DTest, InactiveCollidersAndTheirChildrenAreIgnored) {
    auto* below = Collider<CircleCollider2D>("below", {0, 0});
    auto* above = Collider<CircleCollider2D>("above", {0, 0});
    EXPECT_STREQ(HitName({0, 0}), "above");  // the last in hierarchy order wins
    above->gameObject->SetActive(false);
    EXPECT_STREQ(HitName({0, 0}), "below");
    GameObject* parent = GameObject::Create("parent");
    Collider<BoxCollider2D>("child", {0, 0}, 0, {1, 1}, &parent->transform);
    EXPECT_STREQ(HitName({0, 0}), "child");
    parent->SetActive(false);
    EXPECT_STREQ(HitName({0, 0}), "below");
    below->gameObject->SetActive(false);
    EXPECT_STREQ(HitName({0, 0}), "nothing");
}

// The colliders are found again whenever the hierarchy changes between queries.
TEST_F(Physics2DTest, TheHitFollowsMovesReordersAndDestructionBetweenQueries) {
    GameObject* row = GameObject::Create("row");
    auto* first = Collider<CircleCollider2D>("first", {0, 0}, 0, {1, 1}, &row->transform);
    Collider<CircleCollider2D>("second", {0, 0}, 0, {1, 1}, &row->transform);
    EXPECT_STREQ(HitName({0, 0}), "second");
    // Puts first behind second among the siblings, which makes it the last in order and so the
    // winner.
    first->transform().SetSiblingIndex(1);
    EXPECT_STREQ(HitName({0, 0}), "first");
    first->transform().localPosition = {5, 0, 0};  // moved, not restructured: still found, elsewhere
    EXPECT_STREQ(HitName({0, 0}), "second");
    EXPECT_STREQ(HitName({5, 0}), "first");
    GameObject::DestroyImmediate(first->gameObject);
    EXPECT_STREQ(HitName({5, 0}), "nothing");
    // The query just before found nothing here, so this one succeeds only if the new collider is
    // noticed.
    Collider<BoxCollider2D>("late", {5, 0});
    EXPECT_STREQ(HitName({5, 0}), "late");
}
