#include "engine/sdl/GpuDevice.h"

#include <system_error>

namespace engine {

bool GpuDevice::Present(const std::filesystem::path& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    if (!std::filesystem::is_directory(devices, ec)) return true;
    // NVIDIA's own driver and WSL's GPU have device nodes of their own, beside the render nodes
    // of the kernel's drivers (a display-only device has a card node but no render node).
    for (const char* node : {"nvidiactl", "nvidia0", "dxg"})
        if (std::filesystem::exists(devices / node, ec)) return true;
    std::filesystem::directory_iterator entry(devices / "dri", ec);
    if (ec) return ec != std::errc::no_such_file_or_directory;
    for (; entry != std::filesystem::directory_iterator(); entry.increment(ec))
        if (std::string_view(entry->path().filename().native()).starts_with("renderD")) return true;
    return static_cast<bool>(ec);  // a folder that stopped being readable tells nothing
#else
    (void)devices;
    return true;
#endif
}

bool GpuDevice::SoftwareGl(std::string_view glRenderer) {
    for (std::string_view rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glRenderer.find(rasteriser) != std::string_view::npos) return true;
    return false;
}

}  // namespace engine
