// Whether a device folder shows a GPU a GL driver could draw with, on fixture folders.
#include "engine/sdl/GpuDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/sdl/SdlTestSupport.h"

namespace fs = std::filesystem;

namespace {

struct DeviceCase {
    const char* name;
    std::vector<std::string> nodes;  // files made under the folder; a trailing '/' makes a folder
    bool present;
};

void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.name; }

class GpuDeviceTest : public testing::TestWithParam<DeviceCase> {};

TEST_P(GpuDeviceTest, ARenderNodeOrAVendorsDeviceShowsAGpu) {
    const fs::path devices = ScratchPath(std::string("devices-") + GetParam().name);
    fs::remove_all(devices);
    fs::create_directories(devices);
    for (const std::string& node : GetParam().nodes) {
        if (node.ends_with('/')) fs::create_directories(devices / node);
        else {
            fs::create_directories((devices / node).parent_path());
            std::ofstream(devices / node);
        }
    }
    EXPECT_EQ(engine::GpuDevice::Present(devices), GetParam().present);
    fs::remove_all(devices);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GpuDeviceTest,
    testing::Values(DeviceCase{"none", {"null", "tty0"}, false},
                    DeviceCase{"emptyDri", {"dri/"}, false},
                    DeviceCase{"displayOnly", {"dri/card0", "dri/by-path/"}, false},
                    DeviceCase{"renderNode", {"dri/card0", "dri/renderD128"}, true},
                    DeviceCase{"nvidia", {"nvidiactl", "nvidia0"}, true},
                    DeviceCase{"wsl", {"dxg"}, true}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return info.param.name; });

// A folder that is not there tells nothing: SDL keeps its own choice.
TEST(GpuDeviceFolderTest, AMissingFolderLeavesTheChoiceToSdl) {
    EXPECT_TRUE(engine::GpuDevice::Present(ScratchPath("no-such-devices")));
}

// Mesa's software rasterisers by the names they give GL_RENDERER; hardware drivers' names pass.
TEST(GpuDeviceGlTest, MesasSoftwareRasterisersAreToldFromHardwareDrivers) {
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 Software Rasterizer",
                                 "SWR (LLVM 12.0.0, 256 bits)"})
        EXPECT_TRUE(engine::GpuDevice::SoftwareGl(software)) << software;
    for (const char* hardware : {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)",
                                 "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                                 "virgl (Mesa 22.3.6)", ""})
        EXPECT_FALSE(engine::GpuDevice::SoftwareGl(hardware)) << hardware;
}

}  // namespace
