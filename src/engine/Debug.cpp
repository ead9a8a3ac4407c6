/*
 * Sends each line, under one mutex, to up to three places: stderr, an open file descriptor and an
 * in-memory list. The shared state lives in a single LogState that the static methods lock for
 * themselves. The mutex is not recursive, so a method must not call another locking one while
 * holding it; OpenFile closes the old file before locking and unlocks before it logs.
 */
#include "engine/Debug.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <mutex>

#include "engine/Files.h"

namespace engine {

namespace {

constexpr std::uintmax_t kRotateBytes = 1 << 20;  // one previous file "log.1.txt" is kept

struct LogState {
    std::mutex lock;  // the services' worker threads log too
    bool echo = true;
    bool capturing = false;
    std::vector<std::string> captured;
    int fd = -1;
    std::filesystem::path path;
    std::uintmax_t written = 0;
};

// A function-local static is built on first use, so logging works even during the start-up of
// other static objects.
LogState& State() {
    static LogState state;
    return state;
}

// Only a regular file takes the log: a FIFO left there would hold the game up at its first
// line, and a link would write wherever it points.
int OpenLog(const std::filesystem::path& file, int extraFlags, std::string* error = nullptr) {
    return Files::OpenRegular(file, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | extraFlags, error);
}

void CloseLog(LogState& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
}

void Append(int fd, const std::string& line) {
    ssize_t n;
    do n = ::write(fd, line.data(), line.size());
    while (n < 0 && errno == EINTR);
}

// Runs after a write with the lock held, so a file can pass the limit by its last line. The rename
// replaces an older log.1.txt. O_TRUNC empties the file even if the rename failed, which keeps the
// zero count true.
void RotateIfLarge(LogState& s) {
    if (s.written < kRotateBytes) return;
    CloseLog(s);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path.parent_path() / "log.1.txt", ec);
    s.fd = OpenLog(s.path, O_TRUNC);
    s.written = 0;
}

}  // namespace

void Debug::Log(std::string_view message) {
    LogState& s = State();
    const std::lock_guard guard(s.lock);
    std::string line(message);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    if (s.echo) std::cerr << line << '\n';
    if (s.fd >= 0) {
        Append(s.fd, line + '\n');
        // The extra one is the newline: a 20-character message adds 21.
        s.written += line.size() + 1;
        RotateIfLarge(s);
    }
    // Kept last, because the move empties the line that the writes above still need.
    if (s.capturing) s.captured.push_back(std::move(line));
}

void Debug::OpenFile(const std::filesystem::path& dir) {
    LogState& s = State();
    CloseFile();
    std::unique_lock guard(s.lock);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    s.path = dir / "log.txt";
    std::string why;
    s.fd = OpenLog(s.path, 0, &why);
    // The file is appended to across runs, so the count starts at what it already holds.
    s.written = s.fd >= 0 ? std::filesystem::file_size(s.path, ec) : 0;
    const bool opened = s.fd >= 0;
    guard.unlock();
    if (!opened) Log("Debug log: " + why + "; logging to stderr only");
}

void Debug::CloseFile() {
    LogState& s = State();
    const std::lock_guard guard(s.lock);
    CloseLog(s);
}

void Debug::SetEcho(bool toStderr) {
    const std::lock_guard guard(State().lock);
    State().echo = toStderr;
}

void Debug::BeginCapture() {
    const std::lock_guard guard(State().lock);
    State().capturing = true;
    State().captured.clear();
}

std::vector<std::string> Debug::TakeCaptured() {
    const std::lock_guard guard(State().lock);
    std::vector<std::string> lines;
    // The swap leaves the kept list empty while capturing goes on, so later Contains calls see
    // just newer lines.
    lines.swap(State().captured);
    return lines;
}

void Debug::EndCapture() {
    const std::lock_guard guard(State().lock);
    State().capturing = false;
    State().captured.clear();
}

bool Debug::Contains(std::string_view fragment) {
    const std::lock_guard guard(State().lock);
    for (const std::string& line : State().captured)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
