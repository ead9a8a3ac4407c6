#pragma once
// The seam to the platform's share sheet: a file with a subject and a text, answered later with
// one of three results and the name of the chosen target. The live sheet registers itself; on
// the desktop it is the in-game share card (ShareCard), on Android the system's sheet.
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

enum class ShareResult { Unknown, NotShared, Shared };  // cannot tell / nothing shared / shared

struct ShareRequest {
    std::filesystem::path file;  // a PNG picture
    std::string subject;
    std::string text;
};

class ShareSheet {
public:
    using Completion = std::function<void(ShareResult result, const std::string& target)>;  // target: "" if none

    static ShareSheet* Instance();  // the live sheet, or null
    static void Register(ShareSheet* sheet);
    static void Unregister(ShareSheet* sheet);

    virtual ~ShareSheet() = default;
    // Opens the sheet; completion runs once, on the main loop, when the player has chosen.
    // Throws std::runtime_error when the sheet cannot open (the file cannot be read).
    virtual void Share(const ShareRequest& request, Completion completion) = 0;
    virtual bool IsOpen() const = 0;
};

}  // namespace platform
