/*
 * Fills a table of SDL2_ttf function pointers by looking each one up by name in the library opened
 * at run time.
 */
#include "engine/sdl/FontLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {

const FontLibrary* FontLibrary::Get(std::string* error) {
    return SharedLibrary::Bound<FontLibrary>(
        "libSDL2_ttf-2.0.so.0",
        [](SharedLibrary& library, FontLibrary& f) {
            // The chain stops at the first name not found and yields false for the whole table, so
            // a library that lacks only TTF_SetFontWrappedAlign counts as missing too. A function
            // added to the struct needs its lookup here.
            return library.Find(f.init, "TTF_Init") && library.Find(f.quit, "TTF_Quit") &&
                   library.Find(f.openFontRW, "TTF_OpenFontRW") &&
                   library.Find(f.closeFont, "TTF_CloseFont") &&
                   library.Find(f.renderBlended, "TTF_RenderUTF8_Blended") &&
                   library.Find(f.renderBlendedWrapped, "TTF_RenderUTF8_Blended_Wrapped") &&
                   library.Find(f.setWrappedAlign, "TTF_SetFontWrappedAlign") &&
                   library.Find(f.setHinting, "TTF_SetFontHinting") &&
                   library.Find(f.sizeUtf8, "TTF_SizeUTF8") && library.Find(f.fontHeight, "TTF_FontHeight") &&
                   library.Find(f.fontLineSkip, "TTF_FontLineSkip");
        },
        error);
}

}  // namespace engine
