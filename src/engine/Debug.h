#pragma once
// The debug log: one line per call, to stderr and to a rotating file in the data folder.
// Tests capture the lines instead of (or besides) printing them. Safe to call from any thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Debug {
public:
    static void Log(std::string_view message);               // writes one line (newlines inside are folded)
    static void OpenFile(const std::filesystem::path& dir);  // starts the log file "log.txt" in dir
    static void CloseFile();                                 // flushes and closes the log file
    static void SetEcho(bool toStderr);                      // whether lines go to stderr (default on)
    static void BeginCapture();                              // starts keeping lines in memory
    static std::vector<std::string> TakeCaptured();          // the kept lines since the last take
    static void EndCapture();                                // stops keeping lines
    static bool Contains(std::string_view fragment);         // whether a kept line holds fragment
};

}  // namespace engine
