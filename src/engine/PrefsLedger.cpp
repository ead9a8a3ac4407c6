#include "engine/PrefsLedger.h"

#include <fcntl.h>
#include <leveldb/env.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/Crc32c.h"
#include "engine/Debug.h"
#include "engine/FileBytes.h"
#include "engine/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file: a magic text, the held notice, then every key and value, each length-prefixed, and a
// CRC-32C of all that before it.
constexpr std::string_view kMagic = "LXLEDGR1";
constexpr char kNoNotice = '-';

void PutFixed32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

std::optional<std::uint32_t> TakeFixed32(std::string_view& in) {
    if (in.size() < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(in[i])} << (8 * i);
    in.remove_prefix(4);
    return value;
}

std::optional<std::string_view> TakePart(std::string_view& in) {
    const std::optional<std::uint32_t> size = TakeFixed32(in);
    if (!size || *size > in.size()) return std::nullopt;
    const std::string_view part = in.substr(0, *size);
    in.remove_prefix(*size);
    return part;
}

std::string Body(const PrefsLedger::Records& records) {
    std::string body;
    for (const auto& [key, value] : records) {
        PutFixed32(body, static_cast<std::uint32_t>(key.size()));
        body += key;
        PutFixed32(body, static_cast<std::uint32_t>(value.size()));
        body += value;
    }
    return body;
}

std::optional<PrefsLedger::Records> ParseBody(std::string_view body) {
    PrefsLedger::Records records;
    while (!body.empty()) {
        const std::optional<std::string_view> key = TakePart(body);
        const std::optional<std::string_view> value = key ? TakePart(body) : std::nullopt;
        if (!value) return std::nullopt;
        records.emplace_back(std::string(*key), std::string(*value));
    }
    return records;
}

char NoticeCode(std::optional<PrefsStore::Notice> notice) {
    return notice ? static_cast<char>('0' + static_cast<int>(*notice)) : kNoNotice;
}

std::optional<PrefsStore::Notice> NoticeOf(char code) {
    if (code == kNoNotice) return std::nullopt;
    return static_cast<PrefsStore::Notice>(code - '0');
}

}  // namespace

PrefsLedger::PrefsLedger(const fs::path& store)
    : exact(store.string() + ".ledger"), stale(store.string() + ".ledger.stale") {
    Load();
}

std::vector<fs::path> PrefsLedger::Paths(const fs::path& store) {
    return {store.string() + ".ledger", store.string() + ".ledger.stale"};
}

// The plain name is the newer when both are there: a kill came between a record and the removal of
// the one it replaced.
void PrefsLedger::Load() {
    std::vector<std::string> problems;
    for (const auto& [path, kind] : {std::pair{exact, State::Exact}, std::pair{stale, State::Stale}}) {
        if (const std::string odd = Files::OddKind(path); !odd.empty()) {
            std::string error;
            const std::optional<fs::path> aside = PrefsRecovery::MoveAside(path, *leveldb::Env::Default(), error);
            problems.push_back(odd + " stood in its place (" + (aside ? "moved it to " + aside->string() : error) + ")");
            continue;
        }
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(path, ec))) continue;
        const std::optional<std::string> bytes = FileBytes::Read(path, nullptr, Files::kMostDataBytes, O_NOFOLLOW);
        std::string_view in = bytes ? std::string_view(*bytes) : std::string_view();
        const bool framed = in.size() >= kMagic.size() + 1 + 4 && in.starts_with(kMagic);
        const std::string_view checked = framed ? in.substr(0, in.size() - 4) : std::string_view();
        std::string_view tail = framed ? in.substr(in.size() - 4) : std::string_view();
        const std::optional<Records> records =
            framed && TakeFixed32(tail) == Crc32c::Of(checked) ? ParseBody(checked.substr(kMagic.size() + 1))
                                                               : std::nullopt;
        if (!records) {
            problems.push_back(path.filename().string() + (bytes ? " fails its checks" : " cannot be read"));
            continue;
        }
        state = kind;
        held = NoticeOf(checked[kMagic.size()]);
        body = std::string(checked.substr(kMagic.size() + 1));
        kept = *records;
        problem.clear();
        return;
    }
    if (!problems.empty()) {
        problem = problems.front();
        for (std::size_t i = 1; i < problems.size(); ++i) problem += "; " + problems[i];
    }
}

PrefsLedger::Loss PrefsLedger::Compare(const Records& found) const {
    Loss loss;
    if (state == State::Absent) return loss;
    std::unordered_map<std::string_view, std::string_view> now;
    now.reserve(found.size());
    for (const auto& [key, value] : found) now.emplace(key, value);
    for (const auto& [key, value] : kept) {
        const auto it = now.find(key);
        if (it == now.end())
            loss.missing.push_back(key);
        else if (state == State::Exact && it->second != value)
            loss.changed.push_back(key);
    }
    return loss;
}

void PrefsLedger::Hold(Notice notice) {
    if (held == notice) return;
    held = notice;
    if (state == State::Absent) state = State::Stale;  // an empty record: nothing to compare, one notice kept
    Write(state == State::Exact ? exact : stale);
}

void PrefsLedger::Release() {
    if (!held) return;
    held.reset();
    if (state != State::Absent) Write(state == State::Exact ? exact : stale);
}

// A record already exact and the same (a start after a clean quit, a synced moment with nothing
// written since) stays as it is: no file, sync or rename.
void PrefsLedger::Record(const Records& records) {
    std::string recorded = Body(records);
    if (state == State::Exact && recorded == body) return;
    body = std::move(recorded);
    if (!Write(exact)) return;
    state = State::Exact;
    unlink(stale.c_str());
}

// A rename costs no data written and keeps the record's keys for the check.
void PrefsLedger::MarkStale() {
    if (state != State::Exact) return;
    state = State::Stale;
    if (rename(exact.c_str(), stale.c_str()) == 0 || errno == ENOENT) return;
    const std::string error = std::strerror(errno);
    if (unlink(exact.c_str()) != 0) ReportWriteFailure("cannot mark " + exact.string() + " as passed (" + error + ")");
}

// Written whole and synced before it takes the record's name, so a kill or a power cut leaves the
// old record or the new one.
bool PrefsLedger::Write(const fs::path& path) {
    std::string bytes(kMagic);
    bytes += NoticeCode(held);
    bytes += body;
    PutFixed32(bytes, Crc32c::Of(bytes));
    std::string error;
    if (Files::WriteAllTextSynced(path, bytes, &error)) return true;
    ReportWriteFailure(error);
    return false;
}

void PrefsLedger::ReportWriteFailure(const std::string& what) {
    if (writeFailed) return;
    writeFailed = true;
    Debug::Log("Preference store: " + what + "; keys lost later may go untold");
}

}  // namespace engine
