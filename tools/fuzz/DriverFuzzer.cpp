// libFuzzer target: lines of driver commands, answered by the real driver over the real game.
// Each input is up to 16 lines against one running game; a crash, a sanitizer report or an
// answer that is not {"ok":...} is a fault. Screenshots (files named by the input) are refused,
// and steps are cut to a few frames so that every input stays quick.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string_view>

#include "app/Driver.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "scenes/SceneList.h"

namespace {

using nlohmann::json;

struct Harness {
    engine::Engine engine{std::make_unique<engine::HeadlessBackend>(glm::ivec2(1080, 1920)),
                          {.seed = 1, .seeded = true}};
    std::istringstream in;
    std::ostringstream out;
    app::Driver driver{engine, in, out};

    Harness() {
        scenes::RegisterScenes(engine.scenes);
        engine.scenes.LoadScene("GamePlay");
        driver.Step(62);
        driver.AddCommand("screenshot",
                          [](const json&) -> json { throw app::Driver::Error("not while fuzzing"); });
        driver.AddCommand("step", [this](const json& c) {
            driver.Step(std::min(app::Driver::IntField(c, "frames", 0, app::Driver::kMaxFrames), 3));
            return json::object();
        });
        driver.AddCommand("wait", [this](const json& c) {
            app::Driver::NumberField(c, "seconds", 0, app::Driver::kMaxFrames / 60.0);
            driver.Step(1);
            return json::object();
        });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness* harness = new Harness();  // one game for the whole run, as a long session
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int line = 0; line < 16 && !rest.empty(); ++line) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const json answer = harness->driver.Answer(rest.substr(0, end));
        if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) std::abort();
        answer.dump(-1, ' ', false, json::error_handler_t::replace);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    engine::Debug::TakeCaptured();
    return 0;
}
