/*
 * Stores a slice's values on disk and reads them back, one file for each rule set and material.
 * writeSlice() takes the values from the database, compresses them and puts a header in front.
 * readValues() goes the other way and accepts a file only if its header, length and unpacked size
 * all agree with the slice asked for; readSlice() then hands the values to the database, and
 * readSlices() repeats this for each small material that has a file.
 */
#include "endgame/slice_file.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstring>
#include <fstream>

namespace endgame {

namespace {

constexpr char kMagic[8] = {'C', 'K', 'E', 'G', 'D', 'B', '1', '\n'};
// 29 bytes: the magic, the rules letter, four piece counts, the number of values and the packed
// length. The offsets in writeSlice() and readValues() must follow this layout.
constexpr std::size_t kHeaderSize = 8 + 1 + 4 + 8 + 8;

void putNumber(unsigned char* out, std::uint64_t n) {
    for (int i = 0; i < 8; ++i) {
        // The lowest byte goes first whatever the machine's own order, so files can move between
        // machines: 868 is stored as 100, 3 and six zeros.
        out[i] = static_cast<unsigned char>(n >> (8 * i));
    }
}

std::uint64_t getNumber(const unsigned char* in) {
    std::uint64_t n = 0;
    for (int i = 7; i >= 0; --i) {
        n = (n << 8) | in[i];
    }
    return n;
}

char rulesLetter(Rules rules) {
    return rules == Rules::Russian ? 'R' : 'E';
}

std::string pathOf(const std::string& directory, Rules rules, const Material& material) {
    return directory + "/" + sliceFileName(rules, material);
}

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string rulesName(Rules rules) {
    return rules == Rules::Russian ? "russian" : "english";
}

std::string sliceFileName(Rules rules, const Material& material) {
    return rulesName(rules) + "-" + material.name() + ".egdb";
}

bool writeSlice(const std::string& directory, const Database& db, const Material& material,
                std::string& error) {
    const std::vector<Value>* values = db.values(material);
    const std::string path = pathOf(directory, db.rules(), material);
    if (values == nullptr) {
        error = path + ": the slice is not generated";
        return false;
    }
    uLongf packedSize = compressBound(values->size());
    // Room for the worst case; compress2 then lowers packedSize to the bytes really used, so the
    // header can be completed only after it.
    std::vector<unsigned char> packed(kHeaderSize + packedSize);
    if (compress2(packed.data() + kHeaderSize, &packedSize, values->data(), values->size(),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        error = path + ": compression failed";
        return false;
    }
    std::memcpy(packed.data(), kMagic, sizeof kMagic);
    packed[8] = static_cast<unsigned char>(rulesLetter(db.rules()));
    packed[9] = static_cast<unsigned char>(material.ourMen);
    packed[10] = static_cast<unsigned char>(material.ourKings);
    packed[11] = static_cast<unsigned char>(material.theirMen);
    packed[12] = static_cast<unsigned char>(material.theirKings);
    putNumber(&packed[13], values->size());
    putNumber(&packed[21], packedSize);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()),
              static_cast<std::streamsize>(kHeaderSize + packedSize));
    // Closing flushes the buffered bytes, so an error such as a full disk shows in the stream's
    // state before it is tested.
    out.close();
    if (!out) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool sliceFileExists(const std::string& directory, Rules rules, const Material& material) {
    return exists(pathOf(directory, rules, material));
}

bool readSlice(const std::string& directory, Database& db, const Material& material,
               std::string& error) {
    std::vector<Value> values;
    // The values are read into a local vector first, so a failed read leaves the database as it
    // was.
    if (!readValues(directory, db.rules(), material, values, error)) {
        return false;
    }
    db.put(material, std::move(values));
    return true;
}

bool readValues(const std::string& directory, Rules rules, const Material& material,
                std::vector<Value>& values, std::string& error) {
    const std::string path = pathOf(directory, rules, material);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<unsigned char> header(kHeaderSize);
    in.read(reinterpret_cast<char*>(header.data()), kHeaderSize);
    const SliceIndex index(material);
    // The stored count must equal the size of the index, because a value is found by its
    // position's index alone. A header cut short fails here too, through the stream's state.
    if (!in || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0 ||
        header[8] != static_cast<unsigned char>(rulesLetter(rules)) ||
        header[9] != material.ourMen || header[10] != material.ourKings ||
        header[11] != material.theirMen || header[12] != material.theirKings ||
        getNumber(&header[13]) != index.size()) {
        error = path + ": not an endgame file of this slice";
        return false;
    }
    const std::uint64_t packedSize = getNumber(&header[21]);
    // Checked before the buffer is allocated, so that a damaged length cannot ask for a huge
    // amount of memory.
    if (packedSize > compressBound(index.size())) {
        error = path + ": damaged (its length)";
        return false;
    }
    std::vector<unsigned char> packed(packedSize);
    in.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(packedSize));
    // The file must end right after the packed data; both missing and extra bytes are refused.
    if (!in || in.peek() != std::char_traits<char>::eof()) {
        error = path + ": damaged (its length)";
        return false;
    }
    values.assign(index.size(), kDraw);
    uLongf unpackedSize = values.size();
    // Data that would unpack to more than the buffer makes uncompress fail, while too little shows
    // in unpackedSize. Clearing the vector keeps a half-filled slice from the caller.
    if (uncompress(values.data(), &unpackedSize, packed.data(), packed.size()) != Z_OK ||
        unpackedSize != values.size()) {
        values.clear();
        error = path + ": damaged (its data)";
        return false;
    }
    return true;
}

int readSlices(const std::string& directory, Database& db, int pieces, std::string& error) {
    int read = 0;
    for (const Material& m : materialsUpTo(pieces)) {
        // A missing file is normal for a partial set and is passed over without touching `error`.
        if (!exists(pathOf(directory, db.rules(), m))) {
            continue;
        }
        std::string problem;
        if (readSlice(directory, db, m, problem)) {
            ++read;
        } else if (error.empty()) {
            // Only the first problem is kept, and text already in `error` on entry hides them all,
            // so the caller should pass it empty.
            error = problem;
        }
    }
    return read;
}

}  // namespace endgame
