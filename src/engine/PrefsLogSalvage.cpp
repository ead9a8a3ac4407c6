#include "engine/PrefsLogSalvage.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Crc32c.h"

namespace engine {

namespace {

// LevelDB's log format: 32 KiB blocks of fragments, each a header (masked CRC-32C of the type and
// data, little-endian data length, type) and the data. A record is one full fragment or a first,
// middles and a last.
constexpr std::size_t kBlockSize = 32768;
constexpr std::size_t kHeaderSize = 7;
enum FragmentType : std::uint8_t { kFull = 1, kFirst = 2, kMiddle = 3, kLast = 4 };

std::uint32_t Fixed32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
    return value;
}

struct Fragment {
    std::uint8_t type;
    std::string_view data;
    bool lengthGarbled = false;  // its length reached past the end, yet the bytes up to the end check out
};

bool ChecksumHolds(std::string_view log, std::size_t at, std::size_t length) {
    const std::uint32_t masked = Fixed32(log.substr(at, 4)) - 0xA282EAD8u;
    return ((masked << 15) | (masked >> 17)) == Crc32c::Of(log.substr(at + 6, 1 + length));
}

// The fragment at `at` if its header fits in the block and its checksum holds. A length reaching
// past the end is what a crash in the middle of a write leaves, unless the bytes to the end make
// the whole fragment: then the length itself was garbled.
std::optional<Fragment> SoundFragment(std::string_view log, std::size_t at) {
    const std::size_t blockLeft = kBlockSize - at % kBlockSize;
    if (at + kHeaderSize > log.size()) return std::nullopt;
    const auto type = static_cast<std::uint8_t>(log[at + 6]);
    const std::size_t length = static_cast<std::uint8_t>(log[at + 4]) | static_cast<std::uint8_t>(log[at + 5])
                                                                            << 8;
    if (type < kFull || type > kLast) return std::nullopt;
    const std::size_t toEnd = std::min(blockLeft, log.size() - at) - kHeaderSize;
    if (length > toEnd) {
        if (at + blockLeft < log.size() || !ChecksumHolds(log, at, toEnd)) return std::nullopt;
        return Fragment{type, log.substr(at + kHeaderSize, toEnd), true};
    }
    if (!ChecksumHolds(log, at, length)) return std::nullopt;
    return Fragment{type, log.substr(at + kHeaderSize, length)};
}

std::optional<std::uint32_t> Varint32(std::string_view& bytes) {
    std::uint32_t value = 0;
    for (int shift = 0; shift <= 28 && !bytes.empty(); shift += 7) {
        const auto byte = static_cast<std::uint8_t>(bytes.front());
        bytes.remove_prefix(1);
        value |= std::uint32_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) return value;
    }
    return std::nullopt;
}

std::optional<std::string_view> LengthPrefixed(std::string_view& bytes) {
    const std::optional<std::uint32_t> size = Varint32(bytes);
    if (!size || *size > bytes.size()) return std::nullopt;
    const std::string_view part = bytes.substr(0, *size);
    bytes.remove_prefix(*size);
    return part;
}

// A batch's contents: sequence number (8 bytes), count (4), then tagged puts and deletions.
std::optional<leveldb::WriteBatch> ParseBatch(std::string_view record) {
    constexpr std::size_t kBatchHeader = 12;
    if (record.size() < kBatchHeader) return std::nullopt;
    std::uint32_t count = Fixed32(record.substr(8, 4));
    record.remove_prefix(kBatchHeader);
    leveldb::WriteBatch batch;
    for (; count > 0 && !record.empty(); --count) {
        const char tag = record.front();
        record.remove_prefix(1);
        const std::optional<std::string_view> key = LengthPrefixed(record);
        if (!key || (tag != 0 && tag != 1)) return std::nullopt;
        if (tag == 0) {
            batch.Delete(leveldb::Slice(key->data(), key->size()));
            continue;
        }
        const std::optional<std::string_view> value = LengthPrefixed(record);
        if (!value) return std::nullopt;
        batch.Put(leveldb::Slice(key->data(), key->size()), leveldb::Slice(value->data(), value->size()));
    }
    if (count != 0 || !record.empty()) return std::nullopt;
    return batch;
}

}  // namespace

// A record is kept only when all its fragments are sound and in order; after damage the reading
// goes on at the next offset where a sound fragment starts.
PrefsLogSalvage::Result PrefsLogSalvage::Read(std::string_view log) {
    Result result;
    std::string record;
    bool inRecord = false;
    bool skipping = false;
    for (std::size_t at = 0; at < log.size();) {
        if (const std::size_t blockLeft = kBlockSize - at % kBlockSize; blockLeft < kHeaderSize) {
            at += blockLeft;  // the writer pads a block's tail that cannot hold a header
            continue;
        }
        const std::optional<Fragment> fragment = SoundFragment(log, at);
        if (!fragment) {
            inRecord = false;  // a record with a fragment missing is not kept
            skipping = true;
            ++at;
            continue;
        }
        result.damaged |= skipping || fragment->lengthGarbled;
        skipping = false;
        at += kHeaderSize + fragment->data.size();
        const bool starts = fragment->type == kFull || fragment->type == kFirst;
        if (!starts && !inRecord) {
            result.damaged = true;  // the start of this record was lost
            continue;
        }
        if (starts) record.clear();
        record.append(fragment->data);
        inRecord = fragment->type == kFirst || fragment->type == kMiddle;
        if (fragment->type == kFull || fragment->type == kLast) {
            if (std::optional<leveldb::WriteBatch> batch = ParseBatch(record))
                result.batches.push_back(std::move(*batch));
            else
                result.damaged = true;
        }
    }
    return result;
}

}  // namespace engine
