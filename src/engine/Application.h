#pragma once
// The application as the platform sees it: quitting, links, its folders, the device it runs on
// and the frame rate it asks for. Every call works with or without a running engine.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Event.h"

namespace engine {

class GameObject;

class Application {
public:
    Application() = delete;

    static void Quit();                           // the running engine stops after this frame
    static bool OpenUrl(const std::string& url);  // hands the link to the backend; false when none opened it
    // The same, and where nothing opened the link the notice (when there is one) shows.
    static bool OpenUrlOrShow(const std::string& url, GameObject* notice);
    static void SetClipboardText(const std::string& text);  // the system's clipboard (the backend's)
    static bool OpenFolder(const std::filesystem::path& folder);  // in the file manager; false: not opened
    static std::string Identifier();              // "com.lexorama.wordgame"

    // Folders, created when asked for. Without a data folder of the run's own they follow XDG:
    // $XDG_DATA_HOME/lexorama (~/.local/share/lexorama) and $XDG_CACHE_HOME/lexorama (~/.cache/lexorama),
    // where only absolute values of the variables and of HOME count. Empty when none names a folder.
    static std::filesystem::path PersistentDataPath();
    // The data folder's "cache" when one is set (or when only XDG_DATA_HOME names a folder).
    static std::filesystem::path TemporaryCachePath();
    static void SetDataFolder(std::optional<std::filesystem::path> folder);  // --data-dir; nullopt: XDG

    // Whether the device has a network: a non-loopback interface that is up with an address,
    // or a default route. The override replaces the check (tests, the driver); nullopt ends it.
    static bool InternetReachable();
    static void SetReachabilityOverride(std::optional<bool> reachable);

    static std::string OperatingSystem();  // system, release and machine, e.g. "Linux 6.1.0 x86_64"
    static int SystemMemorySize();         // physical memory in MB
    // The platform layer's own description replaces the system's (SDL on the desktop, the
    // driver's device command); nullopt goes back to the system's.
    static void SetOperatingSystem(std::optional<std::string> description);
    static void SetSystemMemorySize(std::optional<int> megabytes);

    static int TargetFrameRate();                         // -1 until asked for: the platform's default
    static void SetTargetFrameRate(int framesPerSecond);  // also raises TargetFrameRateChanged
    static Event<int>& TargetFrameRateChanged();          // the window's frame cap follows this

    static bool IsFocused();  // from the running engine's last focus notice (true before any)
    static bool IsPaused();   // from the running engine's last pause notice (false before any)
};

}  // namespace engine
