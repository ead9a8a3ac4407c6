#pragma once
// The player's reading size: labels that follow it (Text::followsReadingScale) are drawn this many
// times their size, fitted to their rects as ever, so a larger-text choice reaches every
// dialogue at once, open ones included.
namespace engine {

class ReadingSettings {
public:
    static float TextScale() { return textScale; }
    static void SetTextScale(float value) { textScale = value; }  // the settings set it

private:
    static inline float textScale = 1;
};

}  // namespace engine
