#include "scenes/SplashScene.h"

#include "engine/GameObject.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "services/AnalyticsExporterInit.h"
#include "services/EventLogInit.h"
#include "services/NotificationExample.h"
#include "services/OnlineServicesInit.h"
#include "shell/SplashScript.h"
#include "shell/UiController.h"

namespace scenes {

using K = SceneKit;

void BuildSplashScene() {
    engine::GameObject* camera = K::MainCamera(Palette::BackgroundGradient(1));
    camera->AddComponent<shell::UiController>()->isSplash = true;
    engine::GameObject* canvas = K::Canvas("SplashCanvas", 1, 0);
    K::Label(canvas, "Title", {.size = {1000, 240}}, "Lexorama", 170, Palette::TextLight);
    K::Object("Splash")->AddComponent<shell::SplashScript>();
    // The services come up once per run, from the first scene.
    K::Object("EventLogInit")->AddComponent<services::EventLogInit>();
    K::Object("AnalyticsExporterInit")->AddComponent<services::AnalyticsExporterInit>();
    K::Object("OnlineServicesInit")->AddComponent<services::OnlineServicesInit>();
    K::NotificationService();
    K::Object("WeekendReminders")->AddComponent<services::NotificationExample>();
}

}  // namespace scenes
