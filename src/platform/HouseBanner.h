#pragma once
// A house banner: a strip at one screen position on the adapter's canvas. It loads like any
// advert; it shows when the front has asked for it and it has an advert, and hides when asked.
#include <string>

#include "platform/AdSlot.h"
#include "platform/AdvertisingAdapter.h"
#include "platform/HouseAdCatalogue.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace platform {

struct BannerParts {
    engine::GameObject* root = nullptr;  // inactive while hidden
    engine::Image* stage = nullptr;      // the advert's colour behind its picture
    engine::Image* picture = nullptr;
    engine::Text* title = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* action = nullptr;  // the button's look; the whole strip takes the click
    engine::Text* actionLabel = nullptr;
    engine::GameObject* noOpenerNotice = nullptr;  // shown when the link cannot be opened here
};

class HouseBanner : public Banner {
public:
    HouseBanner(BannerSlot slot, AdKind kind, BannerParts parts);

    void ShowBanner() override;     // shows now if loaded, else as soon as it loads
    void HideBanner() override;
    void DestoryBanner() override;  // gone for good: it never loads or shows again

    // The load has filled with ad; the banner shows itself if it was asked to and mayShow.
    void Loaded(const HouseAd& ad, bool mayShow);
    void OpenAdvert() const;        // a click on the strip: its advert's link (a notice where none opens)
    void Lower(float units);        // below its edge by units of the adapter's canvas (0: at the edge)

    const BannerSlot slot;
    const AdKind kind;              // Banner or BigBanner
    AdSlot load;
    bool IsShown() const;
    float Height() const;  // canvas units of the adapter's canvas
    bool IsWanted() const { return wanted; }
    bool IsDestroyed() const { return destroyed; }
    const std::string& AdvertId() const { return advertId; }

private:
    BannerParts parts;
    bool wanted = false, destroyed = false;
    std::string advertId, link;
};

}  // namespace platform
