#include "engine/sdl/ImageLibrary.h"

#include <optional>

#include "engine/SharedLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Get(std::string* error) {
    static SharedLibrary library("libSDL2_image-2.0.so.0");
    static const std::optional<ImageLibrary> functions = []() -> std::optional<ImageLibrary> {
        ImageLibrary f{};
        if (library.Find(f.init, "IMG_Init") && library.Find(f.load, "IMG_Load") &&
            library.Find(f.loadSizedSvg, "IMG_LoadSizedSVG_RW"))
            return f;
        return std::nullopt;
    }();
    if (!functions && error) *error = library.Error();
    return functions ? &*functions : nullptr;
}

}  // namespace engine
