#pragma once
// The colours of every scene: one bright accent over soft, chapter-tinted backgrounds,
// white shapes with dark letters, and a few coloured buttons.
#include <array>
#include <cstddef>

#include "engine/Color.h"
#include "play/PuzzleLook.h"

namespace scenes {

class Palette {
public:
    using Color = engine::Color;

    struct Gradient {
        Color top;     // the top edge of the screen
        Color bottom;  // the bottom edge of the screen
    };

    // Each gradient keeps one hue from top to bottom; the order walks round the colour wheel.
    static constexpr std::array<Gradient, 8> Gradients{{
        {Color::Hex(0x8CC8FF), Color::Hex(0x5A8DEE)},  // sky
        {Color::Hex(0x86E3D4), Color::Hex(0x2DB3A6)},  // teal
        {Color::Hex(0xB0EFC8), Color::Hex(0x52C27F)},  // mint
        {Color::Hex(0xFFE38F), Color::Hex(0xF6A64A)},  // sunshine
        {Color::Hex(0xFFB8A0), Color::Hex(0xF0746A)},  // coral
        {Color::Hex(0xFFADC9), Color::Hex(0xE8699B)},  // rose
        {Color::Hex(0xF0B6F2), Color::Hex(0xB56CD6)},  // orchid
        {Color::Hex(0xC9BCFF), Color::Hex(0x8D7BEA)},  // lavender
    }};

    // The background of a chapter (1-based; any number is accepted): neighbouring chapters
    // always differ in hue, and the hues repeat every Gradients.size() chapters.
    static constexpr Gradient BackgroundGradient(int chapter) {
        constexpr int count = static_cast<int>(Gradients.size());
        return Gradients[static_cast<std::size_t>((chapter % count + count - 1) % count)];  // no overflow at INT_MIN
    }

    static constexpr Color Accent = Color::Hex(0xE8531F);  // trace line, traced tiles, preview pills
    static constexpr Color WheelDisc = Color::Hex(0xFFFFFF, 0.92f);  // the disc behind the wheel letters
    static constexpr Color LetterDark = Color::Hex(0x2D3047);        // wheel letters, letters of shown cells
    static constexpr Color CellHidden = Color::Hex(0xFFFFFF, 0.4f);  // a grid cell not yet revealed
    static constexpr Color CellShown = Color::Hex(0xFFFFFF);         // a grid cell showing its letter
    static constexpr Color CoinGold = Color::Hex(0xFFC83D);          // coin marks on cells, coin amounts
    static constexpr Color Scrim = Color::Hex(0x141726, 0.6f);       // the veil behind an open dialogue
    static constexpr Color CardWhite = Color::Hex(0xFFFFFF);         // dialogue cards
    static constexpr Color Pill = Color::Hex(0x1B1E33, 0.6f);        // top bar: behind coins and level label
    static constexpr Color BannerPlaceholder = Color::Hex(0xFFFFFF, 0.1f);  // the top banner's kept space
    static constexpr Color ButtonGreen = Color::Hex(0x15803D);       // main actions: play, continue, claim
    static constexpr Color ButtonBlue = Color::Hex(0x2563EB);        // round icon buttons, video offers
    static constexpr Color ButtonSecondary = Color::Hex(0xEEF1F8);   // quiet actions on cards: later, cancel
    static constexpr Color TextLight = Color::Hex(0xFFFFFF);         // labels on colour: backgrounds, buttons
    static constexpr Color TextDark = Color::Hex(0x2D3047);          // labels on cards and secondary buttons
    static constexpr Color BonusDot = Color::Hex(0xFF4D5E);          // the dot on the extra-words button
    static constexpr Color ButtonSkip = Color::Hex(0x7C5CE0);        // the skip button, not a video offer
    static constexpr Color NoticeBar = Color::Hex(0x2D3047);          // the already-found notice
    static constexpr Color NoticePill = Color::Hex(0x1B1E33, 0.88f);  // the notices' pills: over anything
    static constexpr Color HintMark = Color::Hex(0x1FA15A);          // the corner mark of a letter bought with a hint
    static constexpr Color AdBackdrop = Color::Hex(0x0E1020);  // behind a full-screen advert: it covers the game
    static constexpr Color AdChrome = Color::Hex(0xFFFFFF, 0.16f);   // the badge and close disc on it
    static constexpr Color AdTag = Color::Hex(0xFFC83D);             // the small "Ad" tag of banners
    static constexpr Color TextMuted = Color::Hex(0x646988);         // captions on cards, on white strips
    static constexpr Color OffSwitch = Color::Hex(0xB8BFD0);         // a settings switch that is off
    static constexpr Color MapPlate =
        Color::Hex(0xFFFFFF, 0.94f);  // the chapter map's name plates over the card art
    static constexpr Color MapLockVeil =
        Color::Hex(0x1B1E33, 0.3f);  // over a locked card or level, plate and all

    // The art kit's faces (assets/pictures/kit_*.svg) multiply their colour by a gentle vertical
    // gradient: the full colour under the top rim, this share of it at the foot of the face (the
    // lip below lies under no letters). Labels are judged over both ends; the pictures keep to it.
    static constexpr float KitButtonShade = 0.86f;  // kit_button, kit_pill, kit_round
    static constexpr float KitPanelShade = 0.96f;   // kit_panel: dialogue cards

    // The puzzle's states. The colour-safe set keeps them apart for every kind of colour vision:
    // hidden cells dark against white shown ones, and an accepted word in blue with a tick
    // (Okabe and Ito's blue), never a green against the red-orange of the trace.
    static constexpr play::PuzzleLook StandardLook{CellHidden, CellShown, ButtonGreen, false};
    static constexpr play::PuzzleLook ColourSafeLook{Color::Hex(0x1B1E33, 0.5f), CellShown, Color::Hex(0x0072B2), true};
};

}  // namespace scenes
