#pragma once
// The desktop's opener for links and folders (xdg-open): started with an argument vector,
// never through a shell, so no character of the link can become a command.
#include <string>

namespace engine {

class SystemOpener {
public:
    SystemOpener() = delete;

    // Starts the opener on target (a web, mailto: or file:// link) and reaps it when it ends;
    // false, with the reason in *error (when given), if it cannot be started.
    static bool Open(const std::string& target, std::string* error = nullptr);
    static void SetProgram(std::string program);  // "xdg-open" unless a test names another
};

}  // namespace engine
