/*
 * Turns a link into an address the desktop can open and hands it to an external program without
 * waiting for the result. Open filters and converts the link through WebAddress, OpenFolder checks
 * a directory instead, and both end in Start, which spawns the program, logs the outcome and
 * leaves a detached thread to reap the child. The program name is one static string without a
 * lock, so SetProgram must not run while another thread is opening something.
 */
#include "platform/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "engine/Debug.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::string_view kStoreDetails = "market://details?id=";
constexpr std::string_view kStoreSearch = "market://search?q=";
constexpr std::string_view kWebDetails = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view kWebSearch = "https://play.google.com/store/search?q=";

std::string& Program() {
    static std::string program = "xdg-open";
    return program;
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A query value kept as the store has it ("pub:Some+Name"); anything that could end the value
// or start another parameter is percent-encoded.
std::string QueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // An escape already in the value is kept whole: %26 stays %26 instead of turning into
        // %2526. A bare % becomes %25.
        const bool escaped = c == '%' && i + 2 < value.size() && IsHex(value[i + 1]) && IsHex(value[i + 2]);
        // strchr would also match a NUL byte, but WebAddress refuses control characters before it
        // calls this.
        if (std::isalnum(c) || std::strchr("-._~:+@,", c) || escaped) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first: & is 0x26, so it comes out as %26.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool Printable(std::string_view text) {
    for (const char c : text)
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
    return true;
}

// The opener's own output goes nowhere: it is not the game's to show.
bool Spawn(const std::string& url, pid_t& pid, int& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    // argv takes writable char pointers, so both strings are copied here and stay alive through
    // the call.
    std::string program = Program();
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // posix_spawnp returns the error number itself rather than setting errno; pid holds a child
    // only when that number is 0.
    error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}

}  // namespace

std::optional<std::string> LinkOpener::WebAddress(std::string_view link) {
    if (!Printable(link)) return std::nullopt;
    if (link.starts_with(kStoreDetails)) return std::string(kWebDetails) + QueryValue(link.substr(kStoreDetails.size()));
    if (link.starts_with(kStoreSearch)) return std::string(kWebSearch) + QueryValue(link.substr(kStoreSearch.size()));
    for (const char* kept : {"https://", "http://", "mailto:"})
        if (link.starts_with(kept)) return std::string(link);
    return std::nullopt;
}

bool LinkOpener::Open(std::string_view link) {
    const std::optional<std::string> url = WebAddress(link);
    if (!url) {
        engine::Debug::Log("Link not opened (neither a store, a web nor a mailto: link): " + std::string(link));
        return false;
    }
    return Start(*url, "Link " + std::string(link), " as " + *url);
}

bool LinkOpener::OpenFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // An absolute path starts with a slash, so the opener cannot take a folder named -x for an
    // option.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec || !std::filesystem::is_directory(absolute, ec)) {
        engine::Debug::Log("Folder not opened (not a folder): " + folder.string());
        return false;
    }
    return Start(absolute.string(), "Folder " + absolute.string(), "");
}

bool LinkOpener::Start(const std::string& target, const std::string& what, const std::string& shownAs) {
    pid_t pid = 0;
    int error = 0;
    if (!Spawn(target, pid, error)) {
        engine::Debug::Log(what + " not opened: no URL opener \"" + Program() + "\" on this system (" +
                           std::strerror(error) + ")");
        return false;
    }
    // Lowers the first letter for mid-sentence use, "Link a" giving "Opening link a". what must
    // not be empty, or substr(1) throws.
    engine::Debug::Log("Opening " + std::string(1, static_cast<char>(std::tolower(what[0]))) + what.substr(1) + shownAs);
    // The opener is reaped aside, so it never lingers and the frame never waits for it.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

void LinkOpener::SetProgram(std::string program) { Program() = std::move(program); }

}  // namespace platform
