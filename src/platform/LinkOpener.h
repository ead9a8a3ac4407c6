#pragma once
// Links on the desktop. The game asks for store links as a phone's store app takes them
// ("market://details?id=ID", "market://search?q=QUERY"); here they become the store's web
// pages, opened with the system's URL opener (xdg-open), as are e-mails (mailto:) and the
// folders the share card shows. The opener is started with an
// argument vector, never through a shell, and never waited for: play goes on whether or not
// a browser opens, and a missing opener costs one log line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class LinkOpener {
public:
    LinkOpener() = delete;

    // The address for link: a store link's page, or an http(s) or mailto: link as it is; nullopt
    // for any other link (file:// too), or one holding blanks or control characters.
    static std::optional<std::string> WebAddress(std::string_view link);
    // Starts the opener on link's web address; false, with one log line, when it cannot.
    static bool Open(std::string_view link);
    // Starts the opener on an existing folder (the file manager); false, with one log line, if it cannot.
    static bool OpenFolder(const std::filesystem::path& folder);
    // The opener program (a name looked up on PATH, or a path); "xdg-open" by default.
    static void SetProgram(std::string program);

private:
    // Spawns the opener on target; what ("Link …", "Folder …") and shownAs name it in the log line.
    static bool Start(const std::string& target, const std::string& what, const std::string& shownAs);
};

}  // namespace platform
