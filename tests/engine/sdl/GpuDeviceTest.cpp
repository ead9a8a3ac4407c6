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

}  // namespace
