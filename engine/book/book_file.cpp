/*
 * Turns an opening book into bytes and back, in memory and on disk. encodeBook appends each field
 * in a fixed order and closes with a hash of what it wrote. decodeBook walks the same order with
 * Reader, checking the header, then the hash, then each entry, so the two have to change together.
 * readBookFile and writeBookFile add the file access around them.
 */
#include "book/book_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace book {

namespace {

constexpr char kMagic[4] = {'C', 'K', 'O', 'B'};
// decodeBook accepts this number alone, so a change of layout needs a new one.
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 16;
// An entry before its moves: three 4-byte masks and two single bytes. Each move adds 8 bytes.
constexpr std::size_t kEntryBytes = 14;
// Far above any book the builder makes; a bigger count is damage.
constexpr std::uint32_t kMaxEntries = 1u << 22;
constexpr std::size_t kMaxFileBytes = 256u << 20;
// Fits the 16 signed bits a value has in the file.
constexpr int kMaxValue = 30000;

std::uint32_t fnv1a(const char* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t k = 0; k < size; ++k) {
        // The cast keeps a byte of 0x80 or more from being sign-extended into the upper bits where
        // char is signed. The product wraps modulo 2^32, as the hash expects.
        hash = (hash ^ static_cast<unsigned char>(data[k])) * 16777619u;
    }
    return hash;
}

void put8(std::string& bytes, unsigned value) {
    bytes.push_back(static_cast<char>(value & 0xffu));
}

// Low byte first whatever the machine's own byte order: 0x1234 is written as 34 12.
void put16(std::string& bytes, unsigned value) {
    put8(bytes, value);
    put8(bytes, value >> 8);
}

void put32(std::string& bytes, std::uint32_t value) {
    put16(bytes, value & 0xffffu);
    put16(bytes, value >> 16);
}

// Reads from the bytes in order; `short_` once it has read past the end.
class Reader {
  public:
    explicit Reader(const std::string& bytes, std::size_t end) : bytes_(bytes), end_(end) {}

    unsigned get8() {
        // Past the end a read gives 0 and does not advance, so a caller can read several fields
        // and test isShort once afterwards.
        if (at_ >= end_) {
            short_ = true;
            return 0;
        }
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    unsigned get16() {
        // The low byte is read in a statement of its own because C++ does not fix which operand of
        // | is evaluated first. get32 does the same with its halves.
        const unsigned lo = get8();
        return lo | get8() << 8;
    }
    std::uint32_t get32() {
        const std::uint32_t lo = get16();
        return lo | static_cast<std::uint32_t>(get16()) << 16;
    }
    bool isShort() const { return short_; }
    std::size_t at() const { return at_; }
    void skip(std::size_t count) { at_ += count; }

  private:
    // Held by reference, so the string has to outlive the reader.
    const std::string& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
    bool short_ = false;
};

std::uint32_t rulesCode(board::Rules rules) {
    return rules == board::Rules::Russian ? 0 : 1;
}

// Why an entry's position cannot be one of the game, or empty.
std::string positionFault(const board::Position& p) {
    if ((p.pieces[0] & p.pieces[1]) != 0) {
        return "a square held by both sides";
    }
    if ((p.kings & ~p.occupied()) != 0) {
        return "a king on an empty square";
    }
    if (board::countBits(p.pieces[0]) > 12 || board::countBits(p.pieces[1]) > 12) {
        return "more than 12 pieces a side";
    }
    return {};
}

}  // namespace

std::string encodeBook(const OpeningBook& book) {
    std::string bytes(kMagic, sizeof kMagic);
    put32(bytes, kVersion);
    put32(bytes, rulesCode(book.rules()));
    put32(bytes, static_cast<std::uint32_t>(book.size()));
    for (const BookEntry& entry : book.entries()) {
        put32(bytes, entry.position.pieces[0]);
        put32(bytes, entry.position.pieces[1]);
        put32(bytes, entry.position.kings);
        put8(bytes, static_cast<unsigned>(entry.position.toMove));
        put8(bytes, static_cast<unsigned>(entry.moves.size()));
        for (const BookMove& move : entry.moves) {
            put8(bytes, move.from);
            put8(bytes, move.to);
            put32(bytes, move.captured);
            // A negative value goes out as two's complement: -150 becomes 0xff6a, written 6a ff,
            // and decodeBook's casts turn it back into -150.
            put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(move.value)));
        }
    }
    // The hash is computed before put32 appends anything, so it does not cover itself.
    put32(bytes, fnv1a(bytes.data(), bytes.size()));
    return bytes;
}

bool decodeBook(const std::string& bytes, board::Rules rules, OpeningBook& out,
                std::string& error) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not an opening book";
        return false;
    }
    if (bytes.size() < kHeaderBytes + 4) {
        error = "book truncated (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // The last four bytes are the hash; readers that end at body cannot take them for entry data.
    const std::size_t body = bytes.size() - 4;
    Reader header(bytes, body);
    header.skip(4);
    const std::uint32_t version = header.get32();
    if (version != kVersion) {
        error = "book of version " + std::to_string(version) + ", not " + std::to_string(kVersion);
        return false;
    }
    if (header.get32() != rulesCode(rules)) {
        error = "book of the other rules";
        return false;
    }
    const std::uint32_t count = header.get32();
    // Checked before the vector is sized, so a damaged count cannot ask for a huge allocation. It
    // is only a lower bound, as moves are not counted: 1000 entries need at least 14000 bytes.
    if (count > kMaxEntries || count * kEntryBytes > body) {
        error = "book truncated or damaged (" + std::to_string(count) + " entries in " +
                std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // This reader alone runs to the true end, to reach the stored hash.
    Reader tail(bytes, bytes.size());
    tail.skip(body);
    if (tail.get32() != fnv1a(bytes.data(), body)) {
        error = "book damaged or truncated (checksum)";
        return false;
    }
    std::vector<BookEntry> entries(count);
    Reader in(bytes, body);
    in.skip(kHeaderBytes);
    for (std::uint32_t k = 0; k < count; ++k) {
        BookEntry& entry = entries[k];
        entry.position.pieces[0] = in.get32();
        entry.position.pieces[1] = in.get32();
        entry.position.kings = in.get32();
        const unsigned side = in.get8();
        const unsigned moves = in.get8();
        const std::string place = " in entry " + std::to_string(k + 1);
        std::string fault = positionFault(entry.position);
        if (fault.empty() && side > 1) {
            fault = "a side to move of " + std::to_string(side);
        }
        if (fault.empty() && moves == 0) {
            fault = "no move";
        }
        entry.position.toMove = static_cast<int>(side);
        // Stops at the first fault; the rest of the entry is left unread because the whole book is
        // refused anyway.
        for (unsigned m = 0; m < moves && fault.empty(); ++m) {
            BookMove move;
            move.from = static_cast<std::uint8_t>(in.get8());
            move.to = static_cast<std::uint8_t>(in.get8());
            move.captured = in.get32();
            move.value = static_cast<std::int16_t>(static_cast<std::uint16_t>(in.get16()));
            if (move.from >= 32 || move.to >= 32 || move.value < -kMaxValue ||
                move.value > kMaxValue) {
                fault = "a move out of range";
            }
            entry.moves.push_back(move);
        }
        // Tested before the fault, since zeros read past the end can look like one: an entry cut
        // off after its masks reads as having no move, yet is reported as truncated.
        if (in.isShort()) {
            error = "book truncated" + place;
            return false;
        }
        if (!fault.empty()) {
            error = "book damaged: " + fault + place;
            return false;
        }
    }
    // at() cannot exceed body here, because a short read has already returned, so the subtraction
    // does not wrap.
    if (in.at() != body) {
        error = "book damaged: " + std::to_string(body - in.at()) + " bytes after its entries";
        return false;
    }
    // The only assignment to out, so a failed decode leaves the caller's book as it was.
    out = OpeningBook(rules, std::move(entries));
    return true;
}

bool readBookFile(const std::string& path, board::Rules rules, OpeningBook& out,
                  std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string bytes;
    char buffer[1 << 16];
    // The last, partial block makes read fail but still has a gcount. A file of 70000 bytes
    // arrives as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after every block, so an oversized file is given up at most one buffer past the
        // limit.
        if (bytes.size() > kMaxFileBytes) {
            error = path + ": too large for an opening book";
            return false;
        }
    }
    // Reaching the end of the file also ends the loop; only bad() tells a read error from it.
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    if (!decodeBook(bytes, rules, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool writeBookFile(const std::string& path, const OpeningBook& book, std::string& error) {
    // Beside the target, so that the rename normally stays within one file system.
    const std::string temporary = path + ".part";
    const std::string bytes = encodeBook(book);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk may show only now; the stream is
        // therefore tested after it. A failed open is caught by the same test.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace book
