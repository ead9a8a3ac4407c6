#include <glm/gtc/epsilon.hpp>

#include "support/EngineFixture.h"

using engine::GameObject;

namespace {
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
    child->transform.SetParent(&parent->transform);
    ExpectNear(child->transform.Position(), {5, 1, 0});
    ExpectNear(child->transform.LossyScale(), {1, 1, 1});
    EXPECT_NEAR(child->transform.EulerZ(), 0, 1e-3);
    child->transform.SetParent(nullptr);
    ExpectNear(child->transform.localPosition, {5, 1, 0});
}

TEST_F(TransformTest, SetParentWithoutKeepingTakesTheLocalValuesAsTheyAre) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform.localPosition = {2, 3, 0};
    GameObject* child = GameObject::Create("child");
    child->transform.localPosition = {1, 0, 0};
    child->transform.SetParent(&parent->transform, false);
    ExpectNear(child->transform.Position(), {3, 3, 0});
}

TEST_F(TransformTest, WorldPointsFollowRotationAndScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform.SetLocalEulerZ(90);
    parent->transform.localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", &parent->transform);
    child->transform.localPosition = {1, 0, 0};
    ExpectNear(child->transform.Position(), {0, 2, 0});
    child->transform.SetPosition({-4, 0, 0});
    ExpectNear(child->transform.localPosition, {0, 2, 0});
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCanMove) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", &parent->transform);
    GameObject* b = GameObject::Create("b", &parent->transform);
    GameObject* c = GameObject::Create("c", &parent->transform);
    EXPECT_EQ(parent->transform.GetChild(1), &b->transform);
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
    EXPECT_EQ(root->transform.Find("Label"), nullptr);
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform);
    a->transform.SetParent(&b->transform);
    EXPECT_EQ(a->transform.Parent(), nullptr);
    EXPECT_EQ(b->transform.Parent(), &a->transform);
}
