/*
 * Damages copies of a played LevelDB store and counts what goes wrong when each copy is opened.
 * The constructor reads the files into memory and splits logs and tables into units, the byte
 * ranges that hold versions of keys. Truncate, Remove, ZeroFill and Flip each describe their
 * damage as a file and a byte range and hand it to Try, which rebuilds the store with that one
 * file changed. Expected compares the range with the units to decide which keys must survive, and
 * written tells an old value from a foreign one.
 */
#include "support/StoreDamageSweep.h"

#include <leveldb/env.h>
#include <leveldb/options.h>
#include <leveldb/table.h>

#include <memory>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/PrefsLedger.h"

namespace fs = std::filesystem;
using engine::PrefsStore;

namespace {

// Reads seven bits a byte, lowest group first, and consumes them from bytes; a byte below 0x80
// ends the number. 0x96 0x01 gives 22 + (1 << 7) = 150. It takes at most five bytes, and input
// that runs out yields what was read so far, 0 if empty.
std::uint32_t Varint(std::string_view& bytes) {
    std::uint32_t value = 0;
    for (int shift = 0; !bytes.empty() && shift <= 28; shift += 7) {
        const auto byte = static_cast<std::uint8_t>(bytes.front());
        bytes.remove_prefix(1);
        value |= std::uint32_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) break;
    }
    return value;
}

// A write batch: sequence (8 bytes), count (4), then tagged puts of length-prefixed key and value.
void ReadBatch(std::string_view bytes, std::vector<std::pair<std::string, std::string>>& records) {
    // remove_prefix past the end is undefined, so this and the later skips are capped at what is
    // left.
    bytes.remove_prefix(std::min<std::size_t>(12, bytes.size()));
    // Tag 1 marks a put. Reading stops at the first other tag, or when nothing follows the tag.
    while (bytes.size() > 1 && bytes.front() == 1) {
        bytes.remove_prefix(1);
        const std::uint32_t keySize = Varint(bytes);
        const std::string key(bytes.substr(0, keySize));
        bytes.remove_prefix(std::min<std::size_t>(keySize, bytes.size()));
        const std::uint32_t valueSize = Varint(bytes);
        records.emplace_back(key, std::string(bytes.substr(0, valueSize)));
        bytes.remove_prefix(std::min<std::size_t>(valueSize, bytes.size()));
    }
}

// The record's files beside a store, as the ending of their names after the store's.
FileBytes ReadBeside(const fs::path& storeDir) {
    FileBytes files;
    for (const fs::path& path : engine::PrefsLedger::Paths(storeDir))
        if (fs::is_regular_file(path)) files[path.string().substr(storeDir.string().size())] = ReadBytes(path);
    return files;
}

void WriteBeside(const fs::path& storeDir, const FileBytes& files) {
    for (const auto& [ending, bytes] : files) WriteBytes(storeDir.string() + ending, bytes);
}

}  // namespace

StoreDamageSweep::Figures& StoreDamageSweep::Figures::operator+=(const Figures& other) {
    trials += other.trials;
    failedStarts += other.failedStarts;
    keysLostBeyondDamage += other.keysLostBeyondDamage;
    foreignValues += other.foreignValues;
    silentLosses += other.silentLosses;
    return *this;
}

StoreDamageSweep::StoreDamageSweep(const fs::path& storeDir, fs::path work, leveldb::Env* trialEnv)
    : workDir(std::move(work)), trialEnv(trialEnv) {
    pristine = ReadFolder(storeDir);
    beside = ReadBeside(storeDir);
    const fs::path readback = workDir / "readback";
    fs::remove_all(readback);
    // The state is read from a copy because opening a LevelDB store can rewrite its files, and
    // storeDir must stay as it was played.
    fs::copy(storeDir, readback, fs::copy_options::recursive);
    WriteBeside(readback, beside);
    played = PrefsStore::Open(readback)->Entries();
    fs::remove_all(readback);
    // These files lie beside the folder, so removing the folder does not take them along.
    for (const fs::path& path : engine::PrefsLedger::Paths(readback)) fs::remove(path);
    for (const auto& [name, bytes] : pristine) {
        if (name.ends_with(".log")) ReadLog(name, bytes);
        if (name.ends_with(".ldb")) ReadTable(storeDir / name);
    }
    // Gathers old versions as well as current ones, so a store rolled back to an earlier value is
    // not counted as holding a foreign one.
    for (const Unit& unit : units)
        for (const auto& [key, value] : unit.records) written[key].insert(value);
}

// LevelDB's log: 32 KiB blocks of fragments, each a 7-byte header (checksum, length, type) and data.
void StoreDamageSweep::ReadLog(const std::string& name, const std::string& bytes) {
    constexpr std::size_t kBlock = 32768, kHeader = 7;
    Unit unit{.file = name};
    std::string batch;
    for (std::size_t at = 0; at + kHeader <= bytes.size();) {
        // A header never straddles two blocks; a shorter rest is padding. At offset 32764 only 4
        // bytes remain, so reading goes on at 32768.
        if (kBlock - at % kBlock < kHeader) {
            at += kBlock - at % kBlock;
            continue;
        }
        // The length is little-endian: 0x10 0x01 is 16 + 256 = 272. The casts keep bytes above
        // 0x7F from turning negative.
        const std::size_t length =
            static_cast<std::uint8_t>(bytes[at + 4]) | static_cast<std::uint8_t>(bytes[at + 5]) << 8;
        const int type = bytes[at + 6];
        // Types 1 to 4 are full, first, middle and last. A record split over fragments becomes one
        // unit from its first header to the end of its last fragment, since damage to one fragment
        // costs the whole record.
        if (type == 1 || type == 2) unit.begin = at;
        batch.append(bytes, at + kHeader, length);
        at += kHeader + length;
        if (type == 1 || type == 4) {
            unit.end = at;
            ReadBatch(batch, unit.records);
            units.push_back(unit);
            unit.records.clear();
            batch.clear();
        }
    }
}

// A table is one unit: a table whose footer or index is hit cannot be read at all.
void StoreDamageSweep::ReadTable(const fs::path& file) {
    leveldb::RandomAccessFile* raw = nullptr;
    if (!leveldb::Env::Default()->NewRandomAccessFile(file.string(), &raw).ok())
        throw std::runtime_error("cannot read " + file.string());
    // Declared before the table and the iterator, so it is destroyed after them; the table reads
    // through this file but does not own it.
    const std::unique_ptr<leveldb::RandomAccessFile> access(raw);
    leveldb::Table* opened = nullptr;
    if (!leveldb::Table::Open(leveldb::Options(), raw, fs::file_size(file), &opened).ok())
        throw std::runtime_error("not a table: " + file.string());
    const std::unique_ptr<leveldb::Table> table(opened);
    Unit unit{.file = file.filename().string(), .end = fs::file_size(file)};
    const std::unique_ptr<leveldb::Iterator> it(table->NewIterator(leveldb::ReadOptions()));
    for (it->SeekToFirst(); it->Valid(); it->Next()) {
        const leveldb::Slice internal = it->key();
        // Keys in a table end in 8 bytes of sequence number and type, cut off here: a 13-byte
        // internal key holds a 5-byte key.
        unit.records.emplace_back(std::string(internal.data(), internal.size() - 8), it->value().ToString());
    }
    units.push_back(unit);
}

std::vector<std::string> StoreDamageSweep::Files() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : pristine)
        if (name != "LOCK") names.push_back(name);
    return names;
}

// Keys that must come back: those with a version in a unit the damage did not touch.
std::set<std::string> StoreDamageSweep::Expected(const Damage& damage) const {
    std::set<std::string> keys;
    for (const Unit& unit : units) {
        // Both ranges exclude their end: a unit at 100 to 200 is hit by damage from 199 but not
        // from 200. Damage to a file without units hits none, so every key is expected back.
        const bool hit = unit.file == damage.file && unit.begin < damage.to && damage.from < unit.end;
        if (!hit)
            for (const auto& [key, value] : unit.records) keys.insert(key);
    }
    return keys;
}

StoreDamageSweep::Figures StoreDamageSweep::Try(const std::string& file, const std::optional<std::string>& bytes,
                                                const Damage& damage) const {
    Figures figures{.trials = 1};
    const fs::path trial = workDir / "trial";
    fs::remove_all(trial);
    fs::create_directories(trial);
    // With no bytes given the damaged file is left out, which is how a removal is played.
    for (const auto& [name, original] : pristine)
        if (name != file || bytes) WriteBytes(trial / name, name == file ? *bytes : original);
    WriteBeside(trial, beside);
    {
        // The inner scope closes the store before it is opened again below, as LevelDB lets only
        // one opening hold its lock.
        auto store = PrefsStore::Open(trial, trialEnv);
        for (const std::string& key : Expected(damage))
            if (!store->HasKey(key)) ++figures.keysLostBeyondDamage;
        for (const auto& [key, value] : store->Entries())
            if (!written.contains(key) || !written.at(key).contains(PrefsStore::Encoded(value)))
                ++figures.foreignValues;
        // Compared before the write below, which would itself make the entries differ. A notice is
        // asked for only when something changed.
        if (store->Entries() != played && !store->TakeNotice()) ++figures.silentLosses;
        store->SetInt("AfterDamage", 1);
    }
    if (PrefsStore::Open(trial, trialEnv)->GetInt("AfterDamage") != 1) ++figures.failedStarts;
    engine::Debug::TakeCaptured();
    // Clears what stands beside the trial folder, so the next trial does not find this one's
    // leftovers.
    for (const auto& entry : fs::directory_iterator(workDir))
        if (entry.path().filename().string().starts_with("trial.")) fs::remove_all(entry.path());
    return figures;
}

StoreDamageSweep::Figures StoreDamageSweep::Truncate(const std::string& file, std::size_t length) const {
    const std::string& bytes = pristine.at(file);
    // The missing tail counts as the damage: cutting 1000 bytes to 400 gives the range 400 to
    // 1000.
    return Try(file, bytes.substr(0, length), {file, length, bytes.size()});
}

StoreDamageSweep::Figures StoreDamageSweep::Remove(const std::string& file) const {
    return Try(file, std::nullopt, {file, 0, pristine.at(file).size()});
}

StoreDamageSweep::Figures StoreDamageSweep::ZeroFill(const std::string& file) const {
    const std::size_t size = pristine.at(file).size();
    return Try(file, std::string(size, '\0'), {file, 0, size});
}

StoreDamageSweep::Figures StoreDamageSweep::Flip(std::mt19937& random, int bits) const {
    const std::vector<std::string> files = Files();
    const std::string& file = files[random() % files.size()];
    std::string bytes = pristine.at(file);
    // An empty file has no bit to flip; the zero figures leave it out of the trial count.
    if (bytes.empty()) return {};
    const std::size_t at = random() % bytes.size();
    std::size_t end = at + 1;
    for (int bit = 0; bit < bits; ++bit) {
        // Later flips fall 0 to 15 bytes after the first, capped at the last byte, so at stays the
        // start of the range. Flips at 100, 103 and 109 give the range 100 to 110.
        const std::size_t place = bit == 0 ? at : std::min<std::size_t>(bytes.size() - 1, at + random() % 16);
        bytes[place] = static_cast<char>(bytes[place] ^ (1 << (random() % 8)));
        end = std::max(end, place + 1);
    }
    return Try(file, bytes, {file, at, end});
}
