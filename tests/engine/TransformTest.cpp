/*
 * Checks how an object's local position, rotation and scale combine with those of its parents into
 * a world placement, and how the hierarchy itself is changed and searched. The expected values are
 * small enough to work out by hand, with turns of 90 degrees and scales of 2. The last test
 * compares the world matrix the transform keeps with one multiplied out afresh after each of a
 * series of changes.
 */
#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "support/EngineFixture.h"

using engine::GameObject;

namespace {
// Compares within 1e-4 on each axis, since rotations leave small rounding errors, and prints the
// actual vector on a failure.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}
}  // namespace

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementByDefault) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform.localPosition = {2, 3, 0};
    parent->transform.localScale = {2, 2, 1};
    parent->transform.SetLocalEulerZ(90);
    GameObject* child = GameObject::Create("child");
    child->transform.localPosition = {5, 1, 0};
    // To stay at (5, 1) the child needs the local position (-1, -1.5): doubled and turned by 90
    // degrees that is (3, -2), and the parent's (2, 3) is added.
    child->transform.SetParent(&parent->transform);
    ExpectNear(child->transform.Position(), {5, 1, 0});
    ExpectNear(child->transform.LossyScale(), {1, 1, 1});
    EXPECT_NEAR(child->transform.EulerZ(), 0, 1e-3);
    // Without a parent, local and world values are the same, so the kept placement can be read
    // from localPosition.
    child->transform.SetParent(nullptr);
    ExpectNear(child->transform.localPosition, {5, 1, 0});
}

TEST_F(TransformTest, SetParentWithoutKeepingTakesTheLocalValuesAsTheyAre) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform.localPosition = {2, 3, 0};
    GameObject* child = GameObject::Create("child");
    child->transform.localPosition = {1, 0, 0};
    // With false the local (1, 0) stays as it is and is now measured from the parent: (2, 3) + (1,
    // 0) = (3, 3).
    child->transform.SetParent(&parent->transform, false);
    ExpectNear(child->transform.Position(), {3, 3, 0});
}

TEST_F(TransformTest, WorldPointsFollowRotationAndScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform.SetLocalEulerZ(90);
    parent->transform.localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", &parent->transform);
    child->transform.localPosition = {1, 0, 0};
    // Scale is applied before rotation: (1, 0) becomes (2, 0), and a quarter turn makes it (0, 2).
    ExpectNear(child->transform.Position(), {0, 2, 0});
    // The reverse way: turning (-4, 0) back by 90 degrees gives (0, 4), and halving it gives (0,
    // 2).
    child->transform.SetPosition({-4, 0, 0});
    ExpectNear(child->transform.localPosition, {0, 2, 0});
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCanMove) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", &parent->transform);
    GameObject* b = GameObject::Create("b", &parent->transform);
    GameObject* c = GameObject::Create("c", &parent->transform);
    EXPECT_EQ(parent->transform.GetChild(1), &b->transform);
    // The order goes from a, b, c to b, c, a, which leaves c at index 1.
    a->transform.SetAsLastSibling();
    EXPECT_EQ(parent->transform.GetChild(2), &a->transform);
    EXPECT_EQ(c->transform.GetSiblingIndex(), 1);
    c->transform.SetSiblingIndex(0);
    EXPECT_EQ(parent->transform.GetChild(0), &c->transform);
}

TEST_F(TransformTest, FindFollowsAPathOfNames) {
    GameObject* root = GameObject::Create("root");
    GameObject* panel = GameObject::Create("Panel", &root->transform);
    GameObject* label = GameObject::Create("Label", &panel->transform);
    EXPECT_EQ(root->transform.Find("Panel/Label"), &label->transform);
    EXPECT_EQ(root->transform.Find("Panel/Missing"), nullptr);
    // A single name is looked up among the direct children only, so a grandchild needs its full
    // path.
    EXPECT_EQ(root->transform.Find("Label"), nullptr);
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform);
    // The request would close a loop, so it is refused and both parents stay as they were.
    a->transform.SetParent(&b->transform);
    EXPECT_EQ(a->transform.Parent(), nullptr);
    EXPECT_EQ(b->transform.Parent(), &a->transform);
}

namespace {
// Multiplies the local matrices from the topmost parent down on each call, so it does not depend
// on the kept world matrix it is compared with.
glm::mat4 FromScratch(const engine::Transform& t) {
    return t.Parent() ? FromScratch(*t.Parent()) * t.LocalMatrix() : t.LocalMatrix();
}
}  // namespace

// The world matrix is kept between calls: every kind of change above or at an object shows in it.
TEST_F(TransformTest, TheKeptWorldMatrixFollowsEveryChange) {
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", &top->transform);
    GameObject* leaf = GameObject::Create("leaf", &middle->transform);
    GameObject* other = GameObject::Create("other");
    other->transform.localPosition = {-3, 4, 0};
    leaf->transform.localPosition = {1, 0, 0};
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another and run in this order. Each alters a different input of the
    // leaf's world matrix: its own values, those of an object above it, or the parent link.
    const Change changes[] = {
        {"own position", [&] { leaf->transform.localPosition = {2, 1, 0}; }},
        {"own rotation", [&] { leaf->transform.SetLocalEulerZ(30); }},
        {"own scale", [&] { leaf->transform.localScale = {2, 3, 1}; }},
        {"parent's position", [&] { middle->transform.localPosition.x += 5; }},
        {"top's scale", [&] { top->transform.localScale = {0.5f, 0.5f, 1}; }},
        {"top's rotation", [&] { top->transform.SetLocalEulerZ(-45); }},
        {"a new parent", [&] { leaf->transform.SetParent(&other->transform, false); }},
        {"the new parent moved", [&] { other->transform.localPosition.y = -7; }},
        {"no parent", [&] { leaf->transform.SetParent(nullptr, false); }},
        {"the old parent again", [&] { leaf->transform.SetParent(&middle->transform, false); }},
        {"world position set", [&] { leaf->transform.SetPosition({9, 9, 0}); }},
    };
    for (const Change& change : changes) {
        (void)leaf->transform.LocalToWorld();  // kept from here
        change.apply();
        const glm::mat4 kept = leaf->transform.LocalToWorld();
        const glm::mat4 fresh = FromScratch(leaf->transform);
        // glm stores a matrix as columns, and the comparison works on vectors, so the columns are
        // compared one at a time.
        for (int column = 0; column < 4; ++column)
            EXPECT_TRUE(glm::all(glm::epsilonEqual(kept[column], fresh[column], 1e-4f))) << change.what;
    }
    ExpectNear(leaf->transform.Position(), {9, 9, 0});
}
