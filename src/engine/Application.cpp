/*
 * Answers questions about the host system and passes quitting, links, folders and the clipboard to
 * the running engine. Folders come from a set data folder or the XDG variables, reachability from
 * the network interfaces and the routing table, and system details from uname and sysinfo.
 * Overrides held in this file take precedence over what the system reports. Without a running
 * engine the forwarding calls do nothing or return false.
 */
#include "engine/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

// An empty optional means that the system is asked; the setters below fill these or clear them
// again.
std::optional<std::filesystem::path> dataFolder;
std::optional<bool> reachabilityOverride;
std::optional<std::string> operatingSystemOverride;
std::optional<int> memoryOverride;
int targetFrameRate = -1;

// An absolute folder named by variable; empty when it is unset or relative (XDG asks to ignore
// a relative value, as if the variable were unset; a relative HOME would put the player's
// data wherever the program happens to start).
std::filesystem::path AbsoluteFolderIn(const char* variable) {
    // getenv returns null for an unset variable, which a path can't be built from; the empty
    // string is not absolute and so ends as the empty result.
    const char* value = std::getenv(variable);
    const std::filesystem::path folder = value ? value : "";
    return folder.is_absolute() ? folder : std::filesystem::path();
}

// The XDG folder, else the one under HOME; empty without either. Never a shared folder such
// as /tmp, where other users could read the data or plant files in it.
std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    // XDG_DATA_HOME=/data gives /data/lexorama; with only HOME=/home/player the data folder is
    // /home/player/.local/share/lexorama.
    if (const std::filesystem::path xdg = AbsoluteFolderIn(variable); !xdg.empty()) return xdg / "lexorama";
    if (const std::filesystem::path home = AbsoluteFolderIn("HOME"); !home.empty())
        return home / fallbackUnderHome / "lexorama";
    return {};
}

// An empty path passes through, and a folder that can't be created is logged but still returned,
// so callers must be ready for both.
std::filesystem::path Created(std::filesystem::path folder) {
    if (folder.empty()) return folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Debug::Log("Application: cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

bool HasInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before its
        // family is read.
        const bool addressed =
            i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
        // Loopback is up even on a machine with no network, so it doesn't count. A match shows a
        // local link, not that a server answers.
        found = addressed && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

bool HasDefaultRoute() {
    // If the file can't be opened, the reads fail and the answer is false.
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // the column titles
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string interfaceName, destination, gateway;
        unsigned flags = 0;
        fields >> interfaceName >> destination >> gateway >> std::hex >> flags;
        // Destination 00000000 is the default route. The flags are hexadecimal: 0003 contains
        // RTF_UP. A line with too few columns fails the extraction and is passed over.
        if (fields && destination == "00000000" && (flags & RTF_UP)) return true;
    }
    return false;
}

// "6.1.0-18-amd64" names the kernel build; the version is its leading digits and dots.
std::string VersionPart(const char* release) {
    std::string version(release);
    const auto end = version.find_first_not_of("0123456789.");
    return end == std::string::npos ? version : version.substr(0, end);
}

}  // namespace

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().Quit();
}

bool Application::OpenUrl(const std::string& url) {
    return Engine::HasCurrent() && Engine::Current().GetBackend().OpenLink(url);
}

bool Application::OpenUrlOrShow(const std::string& url, GameObject* notice) {
    if (OpenUrl(url)) return true;
    if (notice) notice->SetActive(true);
    return false;
}

bool Application::OpenFolder(const std::filesystem::path& folder) {
    return Engine::HasCurrent() && Engine::Current().GetBackend().OpenFolder(folder);
}

void Application::SetClipboardText(const std::string& text) {
    if (Engine::HasCurrent()) Engine::Current().GetBackend().SetClipboardText(text);
}

std::string Application::Identifier() {
    return "com.lexorama.wordgame";
}

// A set folder is used as it stands, without "lexorama" appended. The result is empty when neither
// that folder nor a usable variable exists.
std::filesystem::path Application::PersistentDataPath() {
    return Created(dataFolder ? *dataFolder : XdgFolder("XDG_DATA_HOME", ".local/share"));
}

std::filesystem::path Application::TemporaryCachePath() {
    if (dataFolder) return Created(*dataFolder / "cache");
    const std::filesystem::path cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    if (!cache.empty()) return Created(cache);
    // With only XDG_DATA_HOME to go by, the cache sits in the data folder, as in a folder of the run's own.
    const std::filesystem::path data = XdgFolder("XDG_DATA_HOME", ".local/share");
    // An empty path must stay empty: joined with "cache" it would become a relative folder in the
    // working directory.
    return Created(data.empty() ? data : data / "cache");
}

void Application::SetDataFolder(std::optional<std::filesystem::path> folder) {
    dataFolder = std::move(folder);
}

bool Application::InternetReachable() {
    if (reachabilityOverride) return *reachabilityOverride;
    // Either sign is enough; the routing table is read only when no interface qualifies.
    return HasInterfaceUp() || HasDefaultRoute();
}

void Application::SetReachabilityOverride(std::optional<bool> reachable) {
    reachabilityOverride = reachable;
}

std::string Application::OperatingSystem() {
    if (operatingSystemOverride) return *operatingSystemOverride;
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    // Gives text such as "Linux 6.1.0 x86_64".
    return std::string(name.sysname) + " " + VersionPart(name.release) + " " + name.machine;
}

int Application::SystemMemorySize() {
    if (memoryOverride) return *memoryOverride;
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts blocks of mem_unit bytes. Widening before the multiplication keeps the byte
    // count from overflowing where unsigned long has 32 bits: 4194304 blocks of 4096 bytes give
    // 16384 megabytes.
    return static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit / (1024 * 1024));
}

void Application::SetOperatingSystem(std::optional<std::string> description) {
    operatingSystemOverride = std::move(description);
}

void Application::SetSystemMemorySize(std::optional<int> megabytes) {
    memoryOverride = megabytes;
}

int Application::TargetFrameRate() {
    return targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // Stored before the event, so a listener that calls TargetFrameRate reads the new value. The
    // event is also raised when the rate is unchanged.
    targetFrameRate = framesPerSecond;
    TargetFrameRateChanged().Invoke(framesPerSecond);
}

Event<int>& Application::TargetFrameRateChanged() {
    // Built on first use, so listeners can be added whatever the order of static initialisation.
    static Event<int> changed;
    return changed;
}

bool Application::IsFocused() {
    // Without an engine the program counts as focused, and below as not paused.
    return !Engine::HasCurrent() || Engine::Current().Focused();
}

bool Application::IsPaused() {
    return Engine::HasCurrent() && Engine::Current().Paused();
}

}  // namespace engine
