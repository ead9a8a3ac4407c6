#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Tinted : Image {};         // a game's own kind of picture
struct Marker : Behaviour {};     // a game's behaviour: found by its type, not by its base's kind
struct OtherMarker : Behaviour {};
}  // namespace

class ComponentKindsTest : public EngineFixture {};

// Finding components by kind bits gives what a type test would: bases find derived classes,
// and a bit that several classes share (the layout bit) never stands for one of them.
TEST_F(ComponentKindsTest, FindsWhatATypeTestWouldFind) {
    GameObject* rectOnly = GameObject::Create("rect");
    auto* rect = rectOnly->AddComponent<RectTransform>();
    EXPECT_EQ(rectOnly->GetComponent<RectTransform>(), rect);
    EXPECT_EQ(rectOnly->GetComponent<Canvas>(), nullptr);

    GameObject* picture = GameObject::Create("picture");
    auto* tinted = picture->AddComponent<Tinted>();
    EXPECT_EQ(picture->GetComponent<Image>(), tinted);
    EXPECT_EQ(picture->GetComponent<Graphic>(), tinted);
    EXPECT_EQ(picture->GetComponent<Tinted>(), tinted);
    EXPECT_EQ(picture->GetComponent<Text>(), nullptr);
    EXPECT_EQ(picture->GetComponent<Gradient>(), nullptr);

    GameObject* behaving = GameObject::Create("behaving");
    behaving->AddComponent<Button>();
    auto* marker = behaving->AddComponent<Marker>();
    EXPECT_EQ(behaving->GetComponent<Behaviour>(), marker);
    EXPECT_EQ(behaving->GetComponent<Marker>(), marker);
    EXPECT_EQ(behaving->GetComponent<OtherMarker>(), nullptr);
    EXPECT_NE(behaving->GetComponent<Button>(), nullptr);
    EXPECT_EQ(behaving->GetComponent<CanvasGroup>(), nullptr);

    std::vector<Graphic*> graphics;
    GameObject::Create("text", &picture->transform)->AddComponent<Text>();
    picture->GetComponentsInChildren(graphics);
    EXPECT_EQ(graphics.size(), 2u);
}
