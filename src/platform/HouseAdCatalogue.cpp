/*
 * Loads the house adverts from a JSON file and hands them out in turn for each kind of advert.
 * Load opens and parses the file, lets the settings read their part, and passes the adverts array
 * to Read, which builds each entry with ReadAdvert. Loading is all or nothing: the first bad
 * entry, or a kind that no advert can fill, gives no catalogue and an error text. Next relies on
 * that check to find a match for the kind it is asked for.
 */
#include "platform/HouseAdCatalogue.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Names become part of a picture path, so slashes, dots and capitals are refused, as is an empty
// name.
bool PlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<engine::Color> HexColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    // Each digit shifts the earlier ones up by four bits: "#FF8000" ends as 0xFF8000. Both letter
    // cases are accepted.
    for (char c : text.substr(1)) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    return engine::Color::Hex(rgb);
}

// A missing field and one of the wrong type both come back empty, so the caller needs just one
// check for required fields.
std::string Text(const nlohmann::json& advert, const char* field) {
    const auto it = advert.find(field);
    return it != advert.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<HouseAd> ReadAdvert(const nlohmann::json& advert, std::string& error) {
    // The link is the one text that may be empty; it is not checked below.
    HouseAd ad{.id = Text(advert, "id"), .title = Text(advert, "title"), .text = Text(advert, "text"),
               .action = Text(advert, "action"), .link = Text(advert, "link")};
    const std::string what = "advert \"" + ad.id + "\": ";
    if (!PlainName(ad.id) || ad.title.empty() || ad.text.empty() || ad.action.empty()) {
        error = what + "needs an \"id\" of a-z, 0-9 and _, a \"title\", a \"text\" and an \"action\"";
        return std::nullopt;
    }
    const std::string picture = Text(advert, "picture");
    if (!PlainName(picture)) {
        error = what + "\"picture\" must name an SVG file of assets/ads without its extension";
        return std::nullopt;
    }
    // The stored path has no extension and starts at the ads folder.
    ad.picture = "ads/" + picture;
    const auto color = HexColor(Text(advert, "color"));
    if (!color) {
        error = what + "\"color\" must be #RRGGBB";
        return std::nullopt;
    }
    ad.color = *color;
    // Without "kinds" the list stays empty: the advert still loads, but it fills no kind and does
    // not help to satisfy the check in Read.
    const nlohmann::json kinds = advert.value("kinds", nlohmann::json::array());
    for (const nlohmann::json& name : kinds) {
        const auto kind = name.is_string() ? AdKindNamed(name.get<std::string>()) : std::nullopt;
        if (!kind) {
            error = what + "unknown kind " + name.dump();
            return std::nullopt;
        }
        ad.kinds.push_back(*kind);
    }
    return ad;
}

bool Fills(const HouseAd& ad, AdKind kind) {
    return std::find(ad.kinds.begin(), ad.kinds.end(), kind) != ad.kinds.end();
}

}  // namespace

std::optional<HouseAdCatalogue> HouseAdCatalogue::Load(const std::filesystem::path& file,
                                                       HouseAdsSettings& settings, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "missing " + file.string();
        return std::nullopt;
    }
    // With exceptions off, broken JSON comes back as a discarded value, which is tested next.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    // Settings are optional, and the caller's object is passed on as it is when the section is
    // absent. They are read before the adverts, and a later failure there does not undo them.
    if (document.contains("settings") && !settings.Read(document["settings"], error)) {
        error = file.string() + ": " + error;
        return std::nullopt;
    }
    // A missing "adverts" becomes null, which Read refuses as not being an array.
    auto catalogue = Read(document.value("adverts", nlohmann::json()), error);
    if (!catalogue) error = file.string() + ": " + error;
    return catalogue;
}

std::optional<HouseAdCatalogue> HouseAdCatalogue::Read(const nlohmann::json& adverts, std::string& error) {
    if (!adverts.is_array()) {
        error = "\"adverts\" must be an array";
        return std::nullopt;
    }
    HouseAdCatalogue catalogue;
    for (const nlohmann::json& advert : adverts) {
        auto ad = advert.is_object() ? ReadAdvert(advert, error) : std::nullopt;
        if (!ad) {
            // ReadAdvert has already set its own message for an object, so only the other case
            // sets one here.
            if (!advert.is_object()) error = "every advert must be an object";
            return std::nullopt;
        }
        catalogue.adverts.push_back(std::move(*ad));
    }
    // An empty array passes the loop above and is caught here, since nothing can fill a kind.
    for (AdKind kind : kAdKinds) {
        if (std::none_of(catalogue.adverts.begin(), catalogue.adverts.end(),
                         [kind](const HouseAd& ad) { return Fills(ad, kind); })) {
            error = std::string("no advert can fill the kind ") + NameOf(kind);
            return std::nullopt;
        }
    }
    return catalogue;
}

int HouseAdCatalogue::Next(AdKind kind) {
    // Each kind has its own position, so showing one kind does not move another's turn.
    std::size_t& next = turn[HouseAdsSettings::Index(kind)];
    for (std::size_t tried = 0; tried < adverts.size(); ++tried) {
        // The position also moves past adverts that do not fit. With three adverts of which the
        // second does not fill the kind, calls from 0 return 0, then 2 after skipping 1, then 0
        // again, as 3 % 3 is 0. Trying adverts.size() times looks at each advert once.
        const std::size_t index = next++ % adverts.size();
        if (Fills(adverts[index], kind)) return static_cast<int>(index);
    }
    return 0;  // Read guarantees an advert for every kind
}

}  // namespace platform
