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
        const auto& [screen, size, position] = GetParam();
        headless.SetScreenSize(screen);
        camera = kit::MakeCamera(size, position);
    }
    Camera* camera = nullptr;
};

TEST_P(CameraTest, TheScreenCentreAndEdgesMapToTheViewAroundTheCamera) {
    const auto& [screen, size, position] = GetParam();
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
    for (const glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(screen.x * 0.25f, screen.y * 0.8f),
                                  glm::vec2(screen) - 1.0f, glm::vec2(-40, screen.y + 100.0f)}) {
        const glm::vec2 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(pixel));
        EXPECT_NEAR(back.x, pixel.x, 1e-2) << pixel.x << "," << pixel.y;
        EXPECT_NEAR(back.y, pixel.y, 1e-2) << pixel.x << "," << pixel.y;
    }
}

INSTANTIATE_TEST_SUITE_P(ScreensSizesAndPositions, CameraTest,
                         ::testing::Combine(::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(1080, 2400),
                                                              glm::ivec2(720, 1280), glm::ivec2(1440, 3200)),
                                            ::testing::Values(5.0f, 7.0f, 8.14f),
                                            ::testing::Values(glm::vec2(0, 0), glm::vec2(0, -0.25f),
                                                              glm::vec2(3.5f, -2))));
