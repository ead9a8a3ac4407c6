/*
 * Builds a playable sample of the game in code: camera, background, answer grid, letter wheel,
 * preview row, top bar, round buttons and pause dialogue. One DemoTrace component drives it; the
 * wheel, preview and pause builders hand it their objects, and bound buttons call its operations
 * by name. The world is laid out in world units and the interface in canvas units, and both scale
 * with the window's height, so the buttons stay beside the wheel. DemoTrace must be created before
 * the builders that fill it.
 */
#include "scenes/DemoScene.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "scenes/DemoTrace.h"
#include "scenes/Palette.h"

namespace scenes {

using namespace engine;

namespace {

// --- the world: wheel, grid and preview row (world units; the view is 14 units high) ---------

constexpr float kCameraSize = 7;
// The rows stack without touching: the disc's top is at -1.5, preview pills cover -1.04 to -0.2,
// and the lowest grid cells start at 0.35. Moving or enlarging one of them means checking its
// neighbours.
constexpr glm::vec2 kWheelCentre{0, -3.2f};
constexpr float kDiscRadius = 1.7f;
// A tile of radius 0.48 on this ring reaches 1.68, just inside the disc's 1.7. Six tiles have
// centres 1.2 apart, which leaves 0.24 between neighbours, so a point is never in two tiles at
// once.
constexpr float kTileRing = 1.2f;
constexpr const char* kWheelLetters = "PLANET";

// The demo grid: each row's word and which of its cells show their letter.
struct GridRow {
    const char* word;
    // Needs one character for each letter of word, because both are read with the same index.
    const char* shown;  // 'x' marks a shown cell
    bool paysCoins;
};
// Between them the rows show each state of a cell: shown with its letter, hidden and empty, and
// hidden with a coin.
constexpr std::array<GridRow, 4> kRows{{
    {"PLANET", "x.....", false},
    {"PLANE", "xxxxx", false},
    {"PLANT", ".....", true},
    {"LEAN", "xxxx", false},
}};
constexpr float kCellStep = 1.1f;
constexpr float kRowStep = 1.15f;
constexpr float kGridTop = 4.3f;
constexpr float kPreviewY = -0.62f;

// Lower values are drawn first. The trace line lies above the disc but under the tiles' accent
// discs and letters, so it appears to run beneath the tiles. Grid cells and pills reuse these
// values, as they stand clear of the wheel.
enum SortingOrder { kBackground = -100, kDisc = 0, kLine = 1, kTileBack = 2, kLetters = 3 };
constexpr Color kShadow = Color::Hex(0x1B1E33, 0.12f);  // soft shadows under raised shapes

// Returns the sprite so that callers can set the less common fields, such as cornerRadius or
// picture, in the same statement.
SpriteRenderer* Sprite(GameObject& object, Shape shape, glm::vec2 size, Color color, int order) {
    auto* sprite = object.AddComponent<SpriteRenderer>();
    sprite->shape = shape;
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
}

// World text goes on the top layer, kLetters, so a letter cannot end up behind its cell, tile or
// pill.
Text* WorldText(GameObject& object, std::string text, float fontSize, Color color, glm::vec2 box) {
    auto* label = object.AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->size = box;
    label->sortingOrder = kLetters;
    return label;
}

// With kCameraSize at 7 the gradient is 42 units wide and 14 high. Both figures derive from the
// camera size, so the background follows if the view is changed.
void BuildBackground() {
    GameObject* background = GameObject::Create("Background");
    // Exactly the view's height; wide enough for any window shape.
    background->AddComponent<RectTransform>()->SetSizeDelta({kCameraSize * 6, 2 * kCameraSize});
    auto* gradient = background->AddComponent<Gradient>();
    const Palette::Gradient colours = Palette::BackgroundGradient(1);
    gradient->top = colours.top;
    gradient->bottom = colours.bottom;
    gradient->sortingOrder = kBackground;
    gradient->staticLayer = true;
    // Soft light circles give the flat gradient some depth.
    constexpr std::array<glm::vec3, 3> kGlows{{{-3.2f, 5.6f, 2.6f}, {3.6f, 1.2f, 2.0f}, {-2.8f, -5.8f, 2.2f}}};
    // Each entry is x, y and radius, hence the doubling for the size: the first circle is 5.2
    // units across. They are drawn one step above the gradient and below everything else.
    for (const glm::vec3& glow : kGlows) {
        GameObject* circle = GameObject::Create("Glow", &background->transform);
        circle->transform.localPosition = {glow.x, glow.y, 0};
        Sprite(*circle, Shape::Circle, glm::vec2(2 * glow.z), Color::Hex(0xFFFFFF, 0.07f), kBackground + 1)
            ->staticLayer = true;
    }
}

// Builds one object per row, centred on x = 0, with its cells as children. Cells are static
// pictures of their state; nothing is handed to DemoTrace, so tracing a word does not change the
// grid.
void BuildGrid() {
    GameObject* grid = GameObject::Create("Grid");
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        const std::string word = kRows[r].word;
        GameObject* row = GameObject::Create("Row" + std::to_string(r), &grid->transform);
        row->transform.localPosition = {0, kGridTop - kRowStep * static_cast<float>(r), 0};
        // Half the distance between the first and last cell centres, to the left. PLANET has five
        // steps of 1.1 and starts at -2.75; LEAN has three and starts at -1.65.
        const float first = -0.5f * kCellStep * static_cast<float>(word.size() - 1);
        for (std::size_t c = 0; c < word.size(); ++c) {
            const bool shown = kRows[r].shown[c] == 'x';
            GameObject* cell = GameObject::Create("Cell" + std::to_string(c), &row->transform);
            cell->transform.localPosition = {first + kCellStep * static_cast<float>(c), 0, 0};
            Sprite(*cell, Shape::RoundedRect, glm::vec2(1.0f), shown ? Palette::CellShown : Palette::CellHidden, kDisc)
                ->cornerRadius = 0.22f;
            // A shown cell gets a shadow and its letter. A hidden one stays flat, with a coin if
            // its row pays; paysCoins has no effect on shown cells.
            if (shown) {
                GameObject* shadow = GameObject::Create("Shadow", &cell->transform);
                shadow->transform.localPosition = {0, -0.06f, 0};
                // One below the cell's own order, so that just the strip sticking out underneath
                // is visible.
                Sprite(*shadow, Shape::RoundedRect, glm::vec2(1.0f), kShadow, kDisc - 1)->cornerRadius = 0.22f;
                GameObject* letter = GameObject::Create("Letter", &cell->transform);
                WorldText(*letter, std::string(1, word[c]), 0.72f, Palette::LetterDark, glm::vec2(1.0f));
            } else if (kRows[r].paysCoins) {
                GameObject* coin = GameObject::Create("Coin", &cell->transform);
                Sprite(*coin, Shape::Circle, glm::vec2(0.42f), Color{}, kLetters)->picture = "coin";
            }
        }
    }
}

// Fills demo.tiles in the order of kWheelLetters, and that position is the tile index DemoTrace
// works with. Everything hangs on the wheel object, so tile positions are relative to its centre.
void BuildWheel(DemoTrace& demo) {
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform.localPosition = {kWheelCentre.x, kWheelCentre.y, 0};
    GameObject* shadow = GameObject::Create("Shadow", &wheel->transform);
    shadow->transform.localPosition = {0, -0.08f, 0};
    Sprite(*shadow, Shape::Circle, glm::vec2(2 * kDiscRadius + 0.06f), kShadow, kDisc);
    GameObject* disc = GameObject::Create("Disc", &wheel->transform);
    Sprite(*disc, Shape::Circle, glm::vec2(2 * kDiscRadius), Palette::WheelDisc, kDisc);

    const std::string letters = kWheelLetters;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Starts at the top and goes clockwise in steps of 60 degrees: P is at 90 degrees, L at
        // 30, about (1.04, 0.6), and A at -30.
        const float angle = std::numbers::pi_v<float> / 2 -
                            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(letters.size());
        GameObject* tile = GameObject::Create("Tile" + std::to_string(i), &wheel->transform);
        tile->transform.localPosition = {kTileRing * std::cos(angle), kTileRing * std::sin(angle), 0};
        // The same radius as the 0.96 wide accent disc below, so the area that responds is the
        // area that lights up.
        tile->AddComponent<CircleCollider2D>()->radius = 0.48f;
        GameObject* back = GameObject::Create("Back", &tile->transform);
        Sprite(*back, Shape::Circle, glm::vec2(0.96f), Palette::Accent, kTileBack);
        // Tiles start untraced. The disc is a separate object so that it can be switched on and
        // off without touching the letter.
        back->SetActive(false);
        GameObject* letter = GameObject::Create("Letter", &tile->transform);
        Text* label = WorldText(*letter, std::string(1, letters[i]), 0.86f, Palette::LetterDark, glm::vec2(1.0f));
        demo.tiles.push_back({tile, back, label});
    }

    GameObject* line = GameObject::Create("TraceLine", &wheel->transform);
    auto* renderer = line->AddComponent<LineRenderer>();
    renderer->width = 0.17f;
    // Extra vertices round the line's bends and ends, so it turns smoothly at each tile.
    renderer->numCornerVertices = 6;
    renderer->numCapVertices = 6;
    renderer->color = Palette::Accent;
    renderer->sortingOrder = kLine;
    demo.line = renderer;
}

// Makes one blank, hidden pill for each wheel letter, enough for a trace through every tile once.
// The pills are created up front, so tracing can reuse them instead of building objects.
void BuildPreview(DemoTrace& demo) {
    GameObject* preview = GameObject::Create("Preview");
    preview->transform.localPosition = {0, kPreviewY, 0};
    for (std::size_t i = 0; i < std::string(kWheelLetters).size(); ++i) {
        GameObject* pill = GameObject::Create("Pill" + std::to_string(i), &preview->transform);
        Sprite(*pill, Shape::RoundedRect, {0.7f, 0.84f}, Palette::Accent, kTileBack)->cornerRadius = 0.22f;
        GameObject* letter = GameObject::Create("Letter", &pill->transform);
        Text* label = WorldText(*letter, "", 0.6f, Palette::TextLight, glm::vec2(0.8f));
        pill->SetActive(false);
        demo.pills.push_back({pill, label});
    }
    // Pills are 0.7 wide, so 0.1 stays free between neighbours, and a full row of six is 4.7 units
    // wide. No pill is positioned here; DemoTrace gets the spacing for that.
    demo.pillSpacing = 0.8f;
}

// --- the interface (canvas units; the reference screen is 1080 x 1920) -----------------------

constexpr float kRimHeight = 7;  // canvas units of a button's rim showing below its face

// Where an element sits in its parent. The anchor is a fraction of the parent, (0, 0) being bottom
// left and (1, 1) top right, and position is the offset from there in canvas units. The defaults
// centre a 100 by 100 element.
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

// Both anchors are set to one point, so the size delta is the element's real size whatever the
// parent measures.
GameObject* Element(const std::string& name, Transform& parent, Place place) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(place.anchor);
    rect->SetAnchoredPosition(place.position);
    rect->SetSizeDelta(place.size);
    return object;
}

// The opposite of Element: the anchors lie on the parent's corners and the size delta is zero, so
// the object takes the parent's size and follows it.
GameObject* Stretched(const std::string& name, Transform& parent) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(1.0f));
    rect->SetSizeDelta(glm::vec2(0.0f));
    return object;
}

// A corner radius of half the height gives fully round ends, as on the 96 high level pill with its
// 48.
Image* Fill(GameObject& object, Shape shape, Color color, float cornerRadius = 0) {
    auto* image = object.AddComponent<Image>();
    image->shape = shape;
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

// Icons ignore the pointer, so that a press on the picture reaches the button underneath.
Image* Icon(GameObject& parent, const std::string& picture, float size, Color color, glm::vec2 at = glm::vec2(0.0f)) {
    GameObject* icon = Element("Icon", parent.transform, {.position = at, .size = glm::vec2(size)});
    Image* image = Fill(*icon, Shape::Rect, color);
    image->picture = picture;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Names its object Label and leaves the text's remaining settings at their defaults; the box comes
// from place.
Text* Label(GameObject& parent, const std::string& text, float fontSize, Color color, Place place) {
    GameObject* object = Element("Label", parent.transform, place);
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

// A round button; opaque ones stand on a darker rim, so that they read as something to press.
GameObject* RoundButton(const std::string& name, Transform& parent, Place place, Color color,
                        const std::string& picture, Color iconColor, DemoTrace* demo, const std::string& operation) {
    GameObject* button = Element(name, parent, place);
    GameObject* face = button;
    // An opaque button's own image becomes the rim, a quarter of the way to dark, and a child face
    // is raised by 7 over it. The face ignores the pointer, so presses still land on the object
    // that holds the Button. A translucent colour would let the rim show through, so it gets one
    // flat circle.
    if (color.a >= 1) {
        Fill(*button, Shape::Circle, Color::Lerp(color, Color::Hex(0x1B1E33), 0.25f));
        face = Element("Face", button->transform, {.position = {0, kRimHeight}, .size = place.size});
        Fill(*face, Shape::Circle, color)->raycastTarget = false;
    } else {
        Fill(*button, Shape::Circle, color);
    }
    // The icon hangs on the face when there is one, so it rises with it. It takes 56 percent of
    // the width, about 72 on a 128 button.
    Icon(*face, picture, place.size.x * 0.56f, iconColor);
    auto* clickable = button->AddComponent<Button>();
    // Without a target or an operation the button is left unbound and is there for its looks.
    if (demo && !operation.empty()) clickable->Bind(demo, operation);
    return button;
}

// Each canvas has its own root and scaler. At 1920 high, the 14 unit view makes one world unit
// about 137 canvas units, which is how positions convert between the two.
GameObject* InterfaceCanvas(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 1;  // the world scales with the height too, so both stay together
    return root;
}

// Elements are anchored to the top edge, left, centre and right, so they keep their margins when
// the window gets wider; the negative y leads down from that edge. Level and coin count are fixed
// text, not read from a game state.
void BuildTopBar(Transform& canvas, DemoTrace& demo) {
    constexpr float kBarY = -104;
    RoundButton("PauseButton", canvas, {.anchor = {0, 1}, .position = {100, kBarY}, .size = glm::vec2(112)},
                Palette::Pill, "pause", Palette::TextLight, &demo, "OpenPause");

    GameObject* level = Element("LevelPill", canvas, {.anchor = {0.5f, 1}, .position = {0, kBarY}, .size = {300, 96}});
    Fill(*level, Shape::RoundedRect, Palette::Pill, 48);
    Label(*level, "Level 1", 54, Palette::TextLight, {.size = {300, 96}});

    GameObject* coins = Element("CoinPill", canvas, {.anchor = {1, 1}, .position = {-160, kBarY}, .size = {236, 84}});
    Fill(*coins, Shape::RoundedRect, Palette::Pill, 42);
    // Taller than the 84 high pill and centred near its left end, so the coin deliberately
    // overhangs it. The number is shifted right to make room.
    Icon(*coins, "coin", 104, Color{}, {-112, 2});
    Label(*coins, "200", 54, Palette::TextLight, {.position = {22, 0}, .size = {160, 84}});
}

// Two buttons stand in each bottom corner, centred 118 from the side. On the reference width the
// left pair ends at 182, while the disc begins near 307, so they keep clear of the wheel.
void BuildWheelButtons(Transform& canvas, DemoTrace& demo) {
    // Beside the wheel, whose centre is 521 canvas units above the bottom edge.
    constexpr float kLow = 440, kHigh = 610, kSide = 118;
    constexpr glm::vec2 kSize(128);
    RoundButton("ShuffleButton", canvas, {.anchor = {0, 0}, .position = {kSide, kLow}, .size = kSize},
                Palette::ButtonBlue, "shuffle", Palette::TextLight, &demo, "Shuffle");
    GameObject* extra = RoundButton("ExtraWordsButton", canvas, {.anchor = {0, 0}, .position = {kSide, kHigh}, .size = kSize},
                                    Palette::ButtonBlue, "book", Palette::TextLight, nullptr, "");
    // At (44, 44) the dot is about 62 from the button's centre, right by its edge at 64. The inner
    // circle is 8 smaller, which leaves a light ring 4 wide.
    GameObject* dot = Element("Dot", extra->transform, {.position = {44, 44}, .size = glm::vec2(34)});
    Fill(*dot, Shape::Circle, Palette::TextLight);
    GameObject* inner = Element("Inner", dot->transform, {.size = glm::vec2(26)});
    Fill(*inner, Shape::Circle, Palette::BonusDot);

    GameObject* hint = RoundButton("HintButton", canvas, {.anchor = {1, 0}, .position = {-kSide, kLow}, .size = kSize},
                                   Palette::ButtonBlue, "hint", Palette::TextLight, nullptr, "");
    // Centred on the button's lower edge, so that half of the price tag hangs below it.
    GameObject* price = Element("Price", hint->transform, {.position = {0, -64}, .size = {112, 48}});
    Fill(*price, Shape::RoundedRect, Palette::CardWhite, 24);
    Icon(*price, "coin", 38, Color{}, {-30, 0});
    Label(*price, "60", 34, Palette::TextDark, {.position = {16, 0}, .size = {60, 48}});
    RoundButton("VideoButton", canvas, {.anchor = {1, 0}, .position = {-kSide, kHigh}, .size = kSize},
                Palette::ButtonBlue, "video", Palette::TextLight, nullptr, "");
}

// Gets a canvas with sorting order 10, above the interface at 0, and a scrim stretched over the
// whole of it. The root and card are given to DemoTrace, which opens and closes the dialogue.
void BuildPauseDialogue(DemoTrace& demo) {
    GameObject* root = InterfaceCanvas("PauseDialogue", 10);
    Fill(*Stretched("Scrim", root->transform), Shape::Rect, Palette::Scrim)->veil = true;
    GameObject* card = Element("Card", root->transform, {.position = {0, 40}, .size = {820, 720}});
    Fill(*card, Shape::RoundedRect, Palette::CardWhite, 64);
    Label(*card, "Paused", 96, Palette::TextDark, {.anchor = {0.5f, 1}, .position = {0, -120}, .size = {700, 130}});

    constexpr float kToggleY = 40;
    // The music and sound buttons are unbound, so their pictures do not change when pressed.
    RoundButton("MusicButton", card->transform, {.position = {-90, kToggleY}, .size = glm::vec2(128)},
                Palette::ButtonSecondary, "music_on", Palette::TextDark, nullptr, "");
    RoundButton("SoundButton", card->transform, {.position = {90, kToggleY}, .size = glm::vec2(128)},
                Palette::ButtonSecondary, "sound_on", Palette::TextDark, nullptr, "");

    constexpr float kRowY = -190;
    RoundButton("ReplayButton", card->transform, {.position = {-230, kRowY}, .size = glm::vec2(150)},
                Palette::ButtonBlue, "replay", Palette::TextLight, &demo, "Replay");
    RoundButton("ResumeButton", card->transform, {.position = {0, kRowY}, .size = glm::vec2(180)},
                Palette::ButtonGreen, "play", Palette::TextLight, &demo, "ClosePause");
    // Runs the same operation as the resume button: in the demo both just close the dialogue.
    RoundButton("HomeButton", card->transform, {.position = {230, kRowY}, .size = glm::vec2(150)},
                Palette::ButtonBlue, "home", Palette::TextLight, &demo, "ClosePause");
    demo.dialogue = root;
    demo.card = card;
    // Switched off once everything is built, so the scene starts unpaused.
    root->SetActive(false);
}

}  // namespace

// Adds to the current scene and clears nothing first. DemoTrace is attached while its lists are
// still empty and the builders fill them afterwards, so code that runs on attachment must not
// count on tiles or pills.
void BuildDemoScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = Palette::BackgroundGradient(1).bottom;

    GameObject* demoObject = GameObject::Create("Demo");
    auto* demo = demoObject->AddComponent<DemoTrace>();
    demo->audio = demoObject->AddComponent<AudioSource>();
    // Loads note0 to note5, one for each letter of PLANET. The count is written out here, so it
    // does not follow a change to kWheelLetters.
    for (int i = 0; i < 6; ++i) demo->notes.push_back(AudioClip::Load("note" + std::to_string(i)));

    BuildBackground();
    BuildGrid();
    BuildPreview(*demo);
    BuildWheel(*demo);
    GameObject* hud = InterfaceCanvas("Interface", 0);
    BuildTopBar(hud->transform, *demo);
    BuildWheelButtons(hud->transform, *demo);
    BuildPauseDialogue(*demo);
}

}  // namespace scenes
