/*
 * Drives a scene to a chosen moment and checks the labels there against their rects. The
 * constructor starts a run at the screen size of the test's parameter; a test then loads a scene,
 * opens something by a button or activates the hidden parts, and the check measures the labels of
 * the engine as it stands. Fatal assertions inside these helpers end only the helper, not the test
 * that called it.
 */
#include "support/TextFitFixture.h"

#include <functional>
#include <vector>

#include "app/SceneQuery.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "play/WordMeanings.h"

TextFitFixture::TextFitFixture() {
    engine::Resources::SetRoot(LEXO_ASSETS_DIR);  // the shipped levels and meanings: the real texts
    play::WordMeanings::Unload();
    // GoogleTest sets the parameter before it builds the fixture, so the constructor may already
    // read it.
    NewRun({}, GetParam().size);
}

TextFitFixture::~TextFitFixture() {
    engine::OffscreenRenderer::Release();
}

void TextFitFixture::ShowScene(const std::string& name) {
    engine->scenes.LoadScene(name);
    Step(90);
}

void TextFitFixture::ShowEveryHiddenPart() {
    // A std::function rather than a plain lambda, because the walk calls itself by name.
    std::function<void(engine::GameObject&)> show = [&](engine::GameObject& object) {
        if (!object.ActiveSelf()) object.SetActive(true);
        // The child count is read again on each pass, so children appended while a sibling is
        // activated are visited as well.
        for (std::size_t i = 0; i < object.transform.ChildCount(); ++i)
            show(*object.transform.GetChild(i)->gameObject);
    };
    const std::vector<engine::GameObject*> roots = engine->world.Roots();  // an awakening part may add more
    // Activating one root can change the world, so the walk goes over the copied list and passes
    // over null entries.
    for (engine::GameObject* root : roots)
        if (root) show(*root);
}

void TextFitFixture::ExpectLabelsFit(const std::string& moment) {
    std::string error;
    const auto labels = engine::OffscreenRenderer::FitLabels(*engine, &error);
    ASSERT_TRUE(labels) << error;
    // Without this, a moment that shows no labels would pass, as the loop below would have nothing
    // to check.
    EXPECT_FALSE(labels->empty()) << moment;
    for (const engine::FittedLabel& label : *labels)
        EXPECT_TRUE(label.Fits()) << moment << ": \"" << label.text->text << "\" ("
                                  << app::SceneQuery::PathOf(*label.text->gameObject) << ") takes "
                                  << label.drawn.x << " x " << label.drawn.y << " pixels in " << label.lines
                                  << " lines at size " << label.fontSize << " in a rect of " << label.box.x
                                  << " x " << label.box.y;
}

void TextFitFixture::PressAndExpectLabelsFit(const std::string& button, int frames,
                                             const std::string& moment) {
    // A button that cannot be pressed ends the helper here, before labels of the wrong moment are
    // measured.
    ASSERT_TRUE(Press(button)) << moment;
    Step(frames);
    ExpectLabelsFit(moment);
}

// GoogleTest finds this by the argument's type and prints the shape's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const ScreenShape& shape, std::ostream* out) {
    *out << shape.name;
}
