#pragma once
// SDL2_ttf's functions, from the library opened with dlopen (SharedLibrary) rather than linked in.
// A linked library joins the symbol scope that every later dlopen searches, and the window's GL
// driver (libGL, Mesa and LLVM: tens of thousands of symbols) would look each one up past SDL2_ttf,
// FreeType, HarfBuzz and GLib: a few milliseconds of every windowed start. Opened locally they
// stay out of that scope.
#include <SDL_ttf.h>

#include <string>

namespace engine {

struct FontLibrary {
    decltype(&TTF_Init) init;
    decltype(&TTF_Quit) quit;
    decltype(&TTF_OpenFontRW) openFontRW;
    decltype(&TTF_CloseFont) closeFont;
    decltype(&TTF_RenderUTF8_Blended) renderBlended;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) renderBlendedWrapped;
    decltype(&TTF_SetFontWrappedAlign) setWrappedAlign;
    decltype(&TTF_SetFontHinting) setHinting;
    decltype(&TTF_SizeUTF8) sizeUtf8;
    decltype(&TTF_FontHeight) fontHeight;
    decltype(&TTF_FontLineSkip) fontLineSkip;

    // The functions, loaded by the first call (from any thread); null when the library or one of
    // them is missing, with why in *error.
    static const FontLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine
