/*
 * Starts the real program with the driver's flags ahead of the test's own, and turns a missing or
 * refused answer into a test failure.
 */
#include "support/DrivenProgram.h"

#include <optional>

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

std::vector<std::string> WithDriver(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"--headless", "--drive", "--ads", "off", "--data-dir"};
    all.push_back((folder / "data").string());
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

}  // namespace

DrivenProgram::DrivenProgram(const ScratchFolder& folder, const std::vector<std::string>& arguments)
    : process(LEXO_PROGRAM, WithDriver(folder, arguments), folder / "stderr.txt") {}

json DrivenProgram::Ask(const json& command) {
    const std::optional<json> answer = process.Send(command);
    EXPECT_TRUE(answer && (*answer)["ok"] == true) << command << " -> " << answer.value_or(json());
    // An empty object stands in for a missing answer, because DriverSolver::Send calls value() on
    // it, which throws on null.
    return answer.value_or(json::object());
}
