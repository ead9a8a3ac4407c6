#pragma once
// SDL2_image's functions, from the library opened with dlopen (SharedLibrary) rather than linked
// in, for the reason FontLibrary gives: SDL2_image brings TIFF, WebP, JPEG and their codecs, which
// would otherwise sit in the symbol scope the window's GL driver is looked up in.
#include <SDL_image.h>

#include <string>

namespace engine {

struct ImageLibrary {
    decltype(&IMG_Init) init;
    decltype(&IMG_Load) load;
    decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg;

    // The functions, loaded by the first call (from any thread); null when the library or one of
    // them is missing, with why in *error.
    static const ImageLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine
