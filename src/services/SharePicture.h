#pragma once
// The picture a share sends: the game's frame as drawn now, without what lies over the game for
// the player on this screen only (the adverts, the given dim layers of open dialogues).
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace services {

class SharePicture {
public:
    SharePicture() = delete;

    // The screen's pixels without the adverts and dims; nullopt, with the reason in *error, if there are none.
    static std::optional<engine::Texture2D> Read(std::span<const engine::ObjectRef> dims, std::string* error);
    // The same at superSize times the screen's size, as a PNG file; false, with the reason in *error, if it fails.
    static bool Capture(const std::filesystem::path& file, int superSize, std::span<const engine::ObjectRef> dims,
                        std::string* error);
};

}  // namespace services
