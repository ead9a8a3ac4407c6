/*
 * Takes the picture while a LeftOut guard is alive: its constructor sets the alpha of the adverts'
 * and dims' graphics to 0 and its destructor puts the saved values back. Read and Capture share
 * this guard and differ in the result, pixels in memory or a scaled file.
 */
#include "services/SharePicture.h"

#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/ScreenCapture.h"
#include "platform/AdvertisingAdapter.h"

namespace services {

namespace {

// Everything the adapter draws and the dims, transparent for as long as it lives: the picture is
// drawn within one call, so no frame on screen ever lacks them.
class LeftOut {
public:
    explicit LeftOut(std::span<const engine::ObjectRef> dims) {
        if (const platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance())
            Hide(adapter->gameObject);
        for (const engine::ObjectRef& dim : dims) Hide(dim.Get());
    }
    // Running in a destructor, the restoration also happens when the capture fails or throws.
    ~LeftOut() {
        for (auto& [graphic, alpha] : hidden) graphic->color.a = alpha;
    }
    // A copy would restore the same graphics a second time, possibly over an alpha set since.
    LeftOut(const LeftOut&) = delete;
    LeftOut& operator=(const LeftOut&) = delete;

private:
    void Hide(engine::GameObject* root) {
        // A dim reference whose object is gone gives null and is passed over.
        if (!root) return;
        std::vector<engine::Graphic*> graphics;
        root->GetComponentsInChildren(graphics);
        for (engine::Graphic* graphic : graphics) {
            // The alpha is saved before it is zeroed, as the destructor has no other source for
            // it.
            hidden.emplace_back(graphic, graphic->color.a);
            graphic->color.a = 0;
        }
    }

    std::vector<std::pair<engine::Graphic*, float>> hidden;
};

}  // namespace

std::optional<engine::Texture2D> SharePicture::Read(std::span<const engine::ObjectRef> dims, std::string* error) {
    // The guard needs a name: an unnamed temporary would be destroyed at the end of its own
    // statement, before the pixels are read.
    const LeftOut leftOut(dims);
    return engine::ScreenCapture::ReadScreenPixels(error);
}

bool SharePicture::Capture(const std::filesystem::path& file, int superSize, std::span<const engine::ObjectRef> dims,
                           std::string* error) {
    const LeftOut leftOut(dims);
    return engine::ScreenCapture::CaptureScreenshot(file, superSize, error);
}

}  // namespace services
