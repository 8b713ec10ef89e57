/*
 * Stores positions in a binary file and reads them back, with a fixed header followed by records
 * of 16 bytes. Both directions go through put and get byte by byte, so the format depends neither
 * on struct padding nor on the machine's byte order. The field order and widths in the writer and
 * the reader must change together, along with kVersion.
 */
#include "train/training_data.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace train {

namespace {

constexpr char kMagic[4] = {'C', 'K', 'S', 'P'};
constexpr std::uint32_t kVersion = 1;
// Magic, version, rules and the number of positions, in that order.
constexpr std::size_t kHeaderBytes = 4 + 4 + 4 + 8;
constexpr std::size_t kRecordBytes = 16;

// Low byte first: 258 in two bytes is written as 2, 1. Bits above `bytes` bytes are dropped.
void put(std::string& out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) {
        out.push_back(static_cast<char>((value >> (8 * k)) & 0xffu));
    }
}

std::uint64_t get(const unsigned char* in, int bytes) {
    std::uint64_t value = 0;
    for (int k = 0; k < bytes; ++k) {
        value |= std::uint64_t{in[k]} << (8 * k);
    }
    return value;
}

struct FileCloser {
    // unique_ptr does not call this for a null pointer, so a failed fopen never reaches fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool writeTrainingFile(const std::string& path, strong::Rules rules,
                       const std::vector<TrainingPosition>& positions, std::string& error) {
    std::string bytes(kMagic, sizeof kMagic);
    put(bytes, kVersion, 4);
    put(bytes, rules == strong::Rules::Russian ? 0 : 1, 4);
    put(bytes, positions.size(), 8);
    for (const TrainingPosition& t : positions) {
        put(bytes, t.position.pieces[0], 4);
        put(bytes, t.position.pieces[1], 4);
        put(bytes, t.position.kings, 4);
        put(bytes, static_cast<std::uint64_t>(t.position.toMove), 1);
        // A result of -1 is stored as byte 255; the reader's cast to int8_t turns it back into -1.
        put(bytes, static_cast<std::uint8_t>(static_cast<std::int8_t>(t.result)), 1);
        // Only values from -32768 to 32767 survive the two bytes.
        put(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(t.value)), 2);
    }
    File file(std::fopen(path.c_str(), "wb"));
    // Buffered bytes may fail to reach the disk until the file is closed, so the result of fclose
    // counts too. release() gives up ownership first, or the file would be closed twice.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fclose(file.release()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool readTrainingFile(const std::string& path, strong::Rules rules,
                      std::vector<TrainingPosition>& out, std::string& error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    unsigned char header[kHeaderBytes];
    if (std::fread(header, 1, kHeaderBytes, file.get()) != kHeaderBytes ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0 || get(header + 4, 4) != kVersion) {
        error = path + ": not a file of self-play positions";
        return false;
    }
    if (get(header + 8, 4) != (rules == strong::Rules::Russian ? 0u : 1u)) {
        error = path + ": positions of the other rules";
        return false;
    }
    const std::uint64_t count = get(header + 12, 8);
    std::vector<unsigned char> record(kRecordBytes);
    // Positions are added to what `out` already holds. After a failure further on, the records
    // read before it stay there.
    out.reserve(out.size() + count);
    for (std::uint64_t n = 0; n < count; ++n) {
        if (std::fread(record.data(), 1, kRecordBytes, file.get()) != kRecordBytes) {
            error = path + ": cut short at position " + std::to_string(n + 1);
            return false;
        }
        TrainingPosition t;
        t.position.pieces[0] = static_cast<strong::Mask>(get(&record[0], 4));
        t.position.pieces[1] = static_cast<strong::Mask>(get(&record[4], 4));
        t.position.kings = static_cast<strong::Mask>(get(&record[8], 4));
        t.position.toMove = record[12] & 1;
        t.result = static_cast<std::int8_t>(record[13]);
        t.value = static_cast<std::int16_t>(get(&record[14], 2));
        const strong::Position& p = t.position;
        // No square may belong to both sides, and a king must stand on an occupied square.
        if ((p.pieces[0] & p.pieces[1]) != 0 || (p.kings & ~p.occupied()) != 0 || t.result < -1 ||
            t.result > 1) {
            error = path + ": a damaged position at " + std::to_string(n + 1);
            return false;
        }
        out.push_back(t);
    }
    return true;
}

}  // namespace train
