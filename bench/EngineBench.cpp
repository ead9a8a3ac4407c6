// The engine's per-frame walks as scenes use them (a camera, a screen-space canvas with a scaler,
// panels of laid-out elements, each object with an idle behaviour), beside a plain model of the
// same walks: a flat list of virtual updates and a recursive rect layout over plain structs.
// The engine does less than the plain model in one way: it keeps a flat plan of its laid-out
// objects while the hierarchy stands and lays out only the rects a change marked (here, once
// settled, none: it lays out the canvas and scans a bit per rect), while the plain model recurses
// through its whole tree each frame, writes every size and compares every parent size.
// ratio = engine ns per object / plain ns per object.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "SideBySide.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

constexpr int kPerPanel = 10;  // a panel and nine elements

struct Idle : engine::Behaviour {
    void Update() override { benchmark::ClobberMemory(); }
};

void AddElement(engine::GameObject* object, glm::vec2 position) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta({90, 90});
    object->AddComponent<Idle>();
}

std::unique_ptr<engine::Engine> SceneLikeWorld(int objects) {
    auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(glm::ivec2(1080, 1920)));
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    for (int made = 0; made < objects; made += kPerPanel) {
        engine::GameObject* panel = engine::GameObject::Create("panel", &canvas->transform);
        AddElement(panel, {0, static_cast<float>(made % 1900) - 950});
        for (int i = 1; i < kPerPanel; ++i)
            AddElement(engine::GameObject::Create("element", &panel->transform), {i * 100.0f - 500, 0});
    }
    engine->Step();
    return engine;
}

// The plain model: what the engine's walks do, without the engine's bookkeeping.
struct PlainBehaviour {
    virtual ~PlainBehaviour() = default;
    virtual void Update() { benchmark::ClobberMemory(); }
    bool started = true, live = true;
};

struct PlainNode {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{90.0f}, anchoredPosition{0.0f};
    glm::vec2 size{0.0f}, appliedParent{-1.0f};
    glm::vec3 localPosition{0.0f};
    bool active = true;
    std::vector<PlainNode*> children;
};

struct PlainWorld {
    std::vector<std::unique_ptr<PlainNode>> nodes;
    std::vector<std::unique_ptr<PlainBehaviour>> behaviours;
    PlainNode root;

    explicit PlainWorld(int objects) {
        root.size = {1080, 1920};
        for (int made = 0; made < objects; made += kPerPanel) {
            PlainNode* panel = Add(&root, {0, static_cast<float>(made % 1900) - 950});
            for (int i = 1; i < kPerPanel; ++i) Add(panel, {i * 100.0f - 500, 0});
        }
    }
    PlainNode* Add(PlainNode* parent, glm::vec2 position) {
        nodes.push_back(std::make_unique<PlainNode>());
        nodes.back()->anchoredPosition = position;
        parent->children.push_back(nodes.back().get());
        behaviours.push_back(std::make_unique<PlainBehaviour>());
        return nodes.back().get();
    }
    static void Layout(PlainNode& node, glm::vec2 parentSize, glm::vec2 parentPivot) {
        if (!node.active) return;
        node.size = parentSize * (node.anchorMax - node.anchorMin) + node.sizeDelta;
        if (node.appliedParent != parentSize) {
            node.appliedParent = parentSize;
            const glm::vec2 reference =
                -parentSize * parentPivot + parentSize * (node.anchorMin + (node.anchorMax - node.anchorMin) * node.pivot);
            node.localPosition = {reference + node.anchoredPosition, node.localPosition.z};
        }
        for (PlainNode* child : node.children) Layout(*child, node.size, node.pivot);
    }
    void Frame() {
        for (auto& b : behaviours)
            if (b->started && b->live) b->Update();
        for (PlainNode* child : root.children) Layout(*child, root.size, glm::vec2(0.5f));
    }
};

void BM_EngineFrame_vs_PlainWalks(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    auto engine = SceneLikeWorld(objects);
    PlainWorld plain(objects);
    SideBySide compare;
    for (auto _ : state) compare.Sample(state, [&] { engine->Step(); }, [&] { plain.Frame(); });
    compare.Report(state, "ns_per_object", 1e9, objects);
}
BENCHMARK(BM_EngineFrame_vs_PlainWalks)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Ending a scene of many roots, each with an idle behaviour (the destroy-all of a scene change:
// each behaviour leaves the walks, OnDisable and OnDestroy are skipped as the idle one defines
// neither, its object's slot and memory go back to the kept blocks), beside the plain model
// freeing as many nodes and behaviours with the general allocator; ns per object should not grow
// with the count.
void BM_SceneTeardown_vs_PlainFree(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    SideBySide compare;
    for (auto _ : state) {
        for (int i = 0; i < objects; ++i) engine::GameObject::Create("root")->AddComponent<Idle>();
        auto plain = std::make_unique<PlainWorld>(objects);
        compare.Sample(state, [&] { engine.world.DestroyAll(false); }, [&] { plain.reset(); });
    }
    compare.Report(state, "ns_per_object", 1e9, objects);
}
BENCHMARK(BM_SceneTeardown_vs_PlainFree)->Arg(1000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
