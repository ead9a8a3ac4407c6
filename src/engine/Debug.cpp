/*
 * Sends each log line to stderr, the open file and the capture list, each only if in use. One
 * shared state holds all three, and every public call takes its mutex, which is not recursive, so
 * none may call another while holding it.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {

namespace {

constexpr std::uintmax_t kRotateBytes = 1 << 20;  // one previous file "log.1.txt" is kept

struct LogState {
    std::mutex lock;  // the services' worker threads log too
    bool echo = true;
    bool capturing = false;
    std::vector<std::string> captured;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t written = 0;
};

// Built on first use, so logging works however early it is called.
LogState& State() {
    static LogState state;
    return state;
}

// The caller holds the lock. The log starts again empty after the rename, so the count returns to
// zero.
void RotateIfLarge(LogState& s) {
    if (s.written < kRotateBytes) return;
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.path, s.path.parent_path() / "log.1.txt", ec);
    s.file.open(s.path, std::ios::trunc);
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
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();
        // The extra one is the newline; in-memory counting avoids asking for the file's size on
        // each call.
        s.written += line.size() + 1;
        RotateIfLarge(s);
    }
    // Comes last because the line is moved away here.
    if (s.capturing) s.captured.push_back(std::move(line));
}

void Debug::OpenFile(const std::filesystem::path& dir) {
    LogState& s = State();
    // Must precede the lock below, since CloseFile takes the same mutex.
    CloseFile();
    std::unique_lock guard(s.lock);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    s.path = dir / "log.txt";
    s.file.open(s.path, std::ios::app);
    // Appending continues an earlier log, so its existing size counts towards the rotation limit.
    s.written = s.file.is_open() ? std::filesystem::file_size(s.path, ec) : 0;
    const bool opened = s.file.is_open();
    // Released before reporting a failure, because Log locks again.
    guard.unlock();
    if (!opened) Log("Debug log: cannot open " + s.path.string() + "; logging to stderr only");
}

void Debug::CloseFile() {
    LogState& s = State();
    const std::lock_guard guard(s.lock);
    if (s.file.is_open()) s.file.close();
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
    // The swap empties the kept lines without ending the capture.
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
