#pragma once
// Whether the machine has a graphics processor a GL driver could draw with. Without one, SDL's GL
// renderer runs on a software rasteriser (Mesa's llvmpipe): it maps a compiler of 100 MB, compiles
// its shaders at the first draws and spends several times the processor SDL's own software
// renderer spends on the same frame.
#include <filesystem>
#include <string_view>

namespace engine {

class GpuDevice {
public:
    // True when `devices` (the system's /dev) holds a render node (dri/renderD*), an NVIDIA device
    // or WSL's GPU device. Also true on systems other than Linux and whenever the folder cannot be
    // read: what is not known to be missing is left to SDL's choice.
    static bool Present(const std::filesystem::path& devices = "/dev");

    // Whether a GL renderer's name (GL_RENDERER) is one of Mesa's software rasterisers, as it is
    // on a machine whose GPU device has no 3D driver (a virtual machine's display, say).
    static bool SoftwareGl(std::string_view glRenderer);
};

}  // namespace engine
