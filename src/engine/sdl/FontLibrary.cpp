#include "engine/sdl/FontLibrary.h"

#include <optional>
#include <string>

#include "engine/SharedLibrary.h"

namespace engine {

const FontLibrary* FontLibrary::Get(std::string* error) {
    static SharedLibrary library("libSDL2_ttf-2.0.so.0");
    static const std::optional<FontLibrary> functions = []() -> std::optional<FontLibrary> {
        FontLibrary f{};
        if (library.Find(f.init, "TTF_Init") && library.Find(f.quit, "TTF_Quit") &&
            library.Find(f.openFontRW, "TTF_OpenFontRW") && library.Find(f.closeFont, "TTF_CloseFont") &&
            library.Find(f.renderBlended, "TTF_RenderUTF8_Blended") &&
            library.Find(f.renderBlendedWrapped, "TTF_RenderUTF8_Blended_Wrapped") &&
            library.Find(f.setWrappedAlign, "TTF_SetFontWrappedAlign") && library.Find(f.setHinting, "TTF_SetFontHinting"))
            return f;
        return std::nullopt;
    }();
    if (!functions && error) *error = library.Error();
    return functions ? &*functions : nullptr;
}

}  // namespace engine
