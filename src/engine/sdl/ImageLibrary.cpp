/*
 * Looks up three SDL2_image functions by name at run time; the && chain makes one missing symbol
 * fail the whole binding, not just that function.
 */
#include "engine/sdl/ImageLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Get(std::string* error) {
    return SharedLibrary::Bound<ImageLibrary>(
        "libSDL2_image-2.0.so.0",
        [](SharedLibrary& library, ImageLibrary& f) {
            return library.Find(f.init, "IMG_Init") && library.Find(f.load, "IMG_Load") &&
                   library.Find(f.loadSizedSvg, "IMG_LoadSizedSVG_RW");
        },
        error);
}

}  // namespace engine
