/*
 * Checks the camera's mapping between screen pixels and world points, and which camera counts as
 * the main one. The mapping tests run over a grid of screen sizes, orthographic sizes and
 * positions, and work out the expected edges themselves. The main camera tests change the object
 * tree step by step and ask again after each change; the answer is the first active camera in tree
 * order.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "support/EngineFixture.h"
#include "support/InterfaceKit.h"

using namespace engine;

// Screen size x orthographic size x camera position.
using CameraCase = std::tuple<glm::ivec2, float, glm::vec2>;

class CameraTest : public EngineFixture, public ::testing::WithParamInterface<CameraCase> {
protected:
    void SetUp() override {
        // The screen size is set before the camera is made, and both tests derive their expected
        // edges from the same three parameters.
        const auto& [screen, size, position] = GetParam();
        headless.SetScreenSize(screen);
        camera = kit::MakeCamera(size, position);
    }
    Camera* camera = nullptr;
};

TEST_P(CameraTest, TheScreenCentreAndEdgesMapToTheViewAroundTheCamera) {
    const auto& [screen, size, position] = GetParam();
    // The orthographic size is half the view's height, and the width follows from the screen's
    // shape: size 5 on 1080 by 1920 gives 5 * 1080 / 1920 = 2.8125.
    const float halfWidth = size * screen.x / static_cast<float>(screen.y);
    const glm::vec3 centre = camera->ScreenToWorldPoint(glm::vec2(screen) / 2.0f);
    EXPECT_NEAR(centre.x, position.x, 1e-4);
    EXPECT_NEAR(centre.y, position.y, 1e-4);
    EXPECT_EQ(centre.z, 0);
    const glm::vec3 topLeft = camera->ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(topLeft.x, position.x - halfWidth, 1e-4);
    EXPECT_NEAR(topLeft.y, position.y + size, 1e-4);  // screen y grows downwards, world y upwards
    const glm::vec3 bottomRight = camera->ScreenToWorldPoint(glm::vec2(screen));
    EXPECT_NEAR(bottomRight.x, position.x + halfWidth, 1e-4);
    EXPECT_NEAR(bottomRight.y, position.y - size, 1e-4);
}

TEST_P(CameraTest, ScreenToWorldAndBackReturnsThePixel) {
    const auto& [screen, size, position] = GetParam();
    // The last pixel lies left of the screen and below it, so the mapping must not clamp to the
    // edges.
    for (const glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(screen.x * 0.25f, screen.y * 0.8f),
                                  glm::vec2(screen) - 1.0f, glm::vec2(-40, screen.y + 100.0f)}) {
        const glm::vec2 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(pixel));
        EXPECT_NEAR(back.x, pixel.x, 1e-2) << pixel.x << "," << pixel.y;
        EXPECT_NEAR(back.y, pixel.y, 1e-2) << pixel.x << "," << pixel.y;
    }
}

// Four screens, three sizes and three positions make 36 cases for each test.
INSTANTIATE_TEST_SUITE_P(ScreensSizesAndPositions, CameraTest,
                         ::testing::Combine(::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(1080, 2400),
                                                              glm::ivec2(720, 1280), glm::ivec2(1440, 3200)),
                                            ::testing::Values(5.0f, 7.0f, 8.14f),
                                            ::testing::Values(glm::vec2(0, 0), glm::vec2(0, -0.25f),
                                                              glm::vec2(3.5f, -2))));

class MainCameraTest : public EngineFixture {};

// The main camera is looked up again after each change that can make another one the first.
TEST_F(MainCameraTest, FollowsCamerasComingGoingAndMoving) {
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* holder = GameObject::Create("holder");
    GameObject* first = GameObject::Create("first", &holder->transform);
    Camera* a = first->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), a);
    Camera* b = GameObject::Create("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), a);
    // Switching off the parent is enough to rule out the camera below it, though its own object
    // was not touched.
    holder->SetActive(false);
    EXPECT_EQ(Camera::Main(), b);
    holder->SetActive(true);
    EXPECT_EQ(Camera::Main(), a);
    first->transform.SetParent(nullptr);  // now a root after "second"
    EXPECT_EQ(Camera::Main(), b);
    // Destroyed at once rather than at the end of a frame, so the very next lookup must not return
    // it.
    GameObject::DestroyImmediate(b->gameObject);
    EXPECT_EQ(Camera::Main(), a);
    GameObject* sibling = GameObject::Create("sibling", &holder->transform);
    // Moved back under holder, "first" lands after "sibling", which is already there. The camera
    // added next therefore comes before it.
    first->transform.SetParent(&holder->transform);
    Camera* c = sibling->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), c);  // sibling comes first under holder
    // Only the order among siblings changes here, with no camera added or removed, and the lookup
    // still has to notice.
    first->transform.SetSiblingIndex(0);
    EXPECT_EQ(Camera::Main(), a);
    engine.world.DestroyAll(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
