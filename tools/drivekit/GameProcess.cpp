/*
 * Runs a program as a child and exchanges lines of JSON with it over two pipes. Fill gathers
 * arriving bytes in pending, and Read and Drain cut whole lines from it, so an answer may arrive
 * in pieces. Kill and Finish reap the child and reset pid, but the output pipe stays open until
 * the destructor, so that answers already written can still be read.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

GameProcess::GameProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& errorFile) {
    int in[2], out[2];
    // Close-on-exec keeps the child from inheriting spare pipe ends; holding the write end of its
    // own input, it would never see that input end. The dup2 copies made below do not carry the
    // flag.
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of all, which must therefore be complete before this
    // loop and outlive the spawn.
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // While this process held the write end, reading fromChild would never report the end of
    // output.
    close(out[1]);
    toChild = in[1];
    fromChild = out[0];
    signal(SIGPIPE, SIG_IGN);  // a killed child's input must fail a write, not end this tool
}

GameProcess::~GameProcess() {
    Kill();
    if (toChild >= 0) close(toChild);
    if (fromChild >= 0) close(fromChild);
}

void GameProcess::Write(const nlohmann::json& command) {
    if (toChild < 0) return;
    const std::string line = command.dump() + "\n";
    for (std::size_t sent = 0; sent < line.size();) {
        // A pipe may take only part of the line, so the loop goes on from sent.
        const ssize_t n = write(toChild, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

bool GameProcess::Fill(int timeoutMs) {
    pollfd ready{.fd = fromChild, .events = POLLIN};
    // A timeout also answers true: nothing came, but the output has not ended.
    if (poll(&ready, 1, timeoutMs) <= 0) return true;
    char buffer[65536];
    const ssize_t n = read(fromChild, buffer, sizeof buffer);
    if (n <= 0) return n < 0 && errno == EINTR;
    pending.append(buffer, static_cast<std::size_t>(n));
    return true;
}

std::optional<nlohmann::json> GameProcess::Read(std::chrono::milliseconds timeout) {
    if (fromChild < 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Looked at before the deadline, so a line already gathered is returned even with no time
        // left.
        if (const auto end = pending.find('\n'); end != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            // A line that is not JSON comes back as a discarded value, not as nullopt or an
            // exception.
            return nlohmann::json::parse(line, nullptr, false);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        const std::size_t before = pending.size();
        if (!Fill(static_cast<int>(std::min<long>(left.count(), 1000)))) return std::nullopt;
        if (pending.size() == before && pid <= 0) return std::nullopt;
    }
}

std::optional<nlohmann::json> GameProcess::Send(const nlohmann::json& command) {
    Write(command);
    return Read();
}

void GameProcess::Kill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    // Reaps the child; resetting pid then keeps a later Kill from signalling a reused process
    // number.
    waitpid(pid, nullptr, 0);
    pid = -1;
}

int GameProcess::Finish() {
    // Closed before waiting, since a child that reads until its input ends would otherwise never
    // exit.
    if (toChild >= 0) close(toChild);
    toChild = -1;
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    pid = -1;
    return status;
}

std::vector<nlohmann::json> GameProcess::Drain() {
    for (pollfd ready{.fd = fromChild, .events = POLLIN}; fromChild >= 0 && poll(&ready, 1, 0) > 0;)
        if (!Fill(0)) break;
    std::vector<nlohmann::json> answers;
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        answers.push_back(nlohmann::json::parse(pending.substr(0, end), nullptr, false));
        pending.erase(0, end + 1);
    }
    return answers;
}
