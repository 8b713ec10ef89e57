/*
 * Keeps each slice in a file of its own, a fixed header followed by the values packed with zlib.
 * Writing packs the values, fills in the header and puts the file in place under its final name
 * only when complete. Reading goes through a bounded read of a regular file, then a check of the
 * header against the slice expected, then unpacking to exactly the slice's size. The header check
 * alone can be run without reading the data. Failures come back as false or as a list of problems,
 * with messages that begin with the path.
 */
#include "endgame/slice_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace endgame {

namespace {

constexpr char kMagic[8] = {'C', 'K', 'E', 'G', 'D', 'B', '1', '\n'};
// 29 bytes: the magic at 0, the rules letter at 8, the four piece counts at 9-12, the number of
// values at 13, the packed length at 21. The offsets used by writeSlice() and headerProblem() must
// agree with this.
constexpr std::size_t kHeaderSize = 8 + 1 + 4 + 8 + 8;

void putNumber(unsigned char* out, std::uint64_t n) {
    // Lowest byte first whatever the machine's own order, so files can move between machines: 258
    // is stored as 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) {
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

bool isRegularFile(const std::string& path) {
    struct stat info;
    // stat follows symbolic links, so a link to a regular file counts, unlike in sliceFileNamed(),
    // which looks at the link itself.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string systemError(const std::string& path) {
    // Uses errno, so it has to be called before anything else can overwrite the failure.
    return path + ": " + std::strerror(errno);
}

// The first `wanted` bytes (all when fewer) of a regular file of at most
// `limit` bytes, and its size. The file is opened without waiting, so that a
// FIFO put in its place cannot hold the reader, and its type is checked on
// the file opened.
bool readRegularFile(const std::string& path, std::uint64_t limit, std::uint64_t wanted,
                     std::vector<unsigned char>& bytes, std::uint64_t& fileSize,
                     std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = systemError(path);
        return false;
    }
    struct stat info;
    bool ok = fstat(fd, &info) == 0;
    if (!ok) {
        error = systemError(path);
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        error = path + ": not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > limit) {
        ok = false;
        error = path + ": damaged (its length)";
    }
    if (ok) {
        fileSize = static_cast<std::uint64_t>(info.st_size);
        // `fileSize` keeps the full length even when only the header is wanted, because
        // headerProblem() compares it with the packed length.
        bytes.resize(static_cast<std::size_t>(std::min(fileSize, wanted)));
        std::size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // A zero return here means the file ended before the length fstat gave, as when it is
            // cut short during the read.
            if (n <= 0) {
                ok = false;
                error = n < 0 ? systemError(path) : path + ": damaged (its length)";
            } else {
                done += static_cast<std::size_t>(n);
            }
        }
    }
    close(fd);
    return ok;
}

// The header's disagreement with the slice and the file's size, or "".
std::string headerProblem(const std::vector<unsigned char>& bytes, std::uint64_t fileSize,
                          Rules rules, const Material& material) {
    // The size test comes first, since the others index into the header. The count of values is
    // compared with the index computed from the material, so a change in a slice's size makes its
    // older files unreadable.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
        bytes[8] != static_cast<unsigned char>(rulesLetter(rules)) || bytes[9] != material.ourMen ||
        bytes[10] != material.ourKings || bytes[11] != material.theirMen ||
        bytes[12] != material.theirKings || getNumber(&bytes[13]) != SliceIndex(material).size()) {
        return "not an endgame file of this slice";
    }
    // The subtraction cannot wrap: at least a whole header was read from the file. A file of 1029
    // bytes must state a packed length of 1000.
    if (getNumber(&bytes[21]) != fileSize - kHeaderSize) {
        return "damaged (its length)";
    }
    return "";
}

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped, and a
        // call interrupted by a signal is repeated.
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied for the caller's message.
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes `path` through a hidden temporary of the same folder, renamed over
// it once written and synced; the temporary is removed on any failure.
bool writeFileWhole(const std::string& directory, const std::string& name,
                    const std::vector<unsigned char>& bytes, std::string& error) {
    const std::string path = directory + "/" + name;
    // The temporary shares the folder because rename replaces a file atomically only within one
    // file system. mkstemp overwrites the six X's in place, so it needs a writable string.
    std::string temporary = directory + "/." + name + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        error = systemError(path);
        return false;
    }
    // mkstemp creates the file for its owner alone, and 0644 lets other users read it. The sync
    // comes before the rename so that the final name is not given to data that has yet to reach
    // the disk.
    bool ok = fchmod(fd, 0644) == 0 && writeAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    if (!ok) {
        error = systemError(path);
    }
    // close runs even after an earlier failure, so the descriptor is released; testing `ok` second
    // keeps the first error's message.
    if (close(fd) != 0 && ok) {
        ok = false;
        error = systemError(path);
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = systemError(path);
    }
    if (!ok) {
        unlink(temporary.c_str());
    }
    return ok;
}

}  // namespace

std::string rulesName(Rules rules) {
    return rules == Rules::Russian ? "russian" : "english";
}

std::string sliceFileName(Rules rules, const Material& material) {
    // For example "english-2m1k-0m1k.egdb".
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
    // The worst-case packed length, so that the output fits whatever the values are. compress2
    // takes it as the room available and replaces it with the length used.
    uLongf packedSize = compressBound(values->size());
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
    // Cuts off the unused room, since headerProblem() accepts only a file that ends where the
    // packed data does.
    packed.resize(kHeaderSize + packedSize);
    return writeFileWhole(directory, sliceFileName(db.rules(), material), packed, error);
}

bool sliceFileExists(const std::string& directory, Rules rules, const Material& material) {
    return isRegularFile(pathOf(directory, rules, material));
}

bool sliceFileNamed(const std::string& directory, Rules rules, const Material& material) {
    struct stat info;
    // lstat succeeds for any kind of entry, even a link that leads nowhere, so readSlices()
    // reports such an entry as a problem instead of passing over it.
    return lstat(pathOf(directory, rules, material).c_str(), &info) == 0;
}

std::string slicePath(const std::string& directory, Rules rules, const Material& material) {
    return pathOf(directory, rules, material);
}

bool readSlice(const std::string& directory, Database& db, const Material& material,
               std::string& error) {
    std::vector<Value> values;
    if (!readValues(directory, db.rules(), material, values, error)) {
        return false;
    }
    // Reached only with a complete set of values, so a failed read leaves the database as it was.
    db.put(material, std::move(values));
    return true;
}

bool checkSliceFile(const std::string& directory, Rules rules, const Material& material,
                    std::string& error) {
    const std::string path = pathOf(directory, rules, material);
    std::vector<unsigned char> bytes;
    std::uint64_t fileSize = 0;
    // Only the header is read, so damage inside the packed data goes unnoticed here and shows up
    // in readValues(). The limit is the longest file writeSlice() can produce for the slice.
    if (!readRegularFile(path, kHeaderSize + compressBound(SliceIndex(material).size()),
                         kHeaderSize, bytes, fileSize, error)) {
        return false;
    }
    const std::string problem = headerProblem(bytes, fileSize, rules, material);
    if (!problem.empty()) {
        error = path + ": " + problem;
        return false;
    }
    return true;
}

bool readValues(const std::string& directory, Rules rules, const Material& material,
                std::vector<Value>& values, std::string& error) {
    const std::string path = pathOf(directory, rules, material);
    const SliceIndex index(material);
    std::vector<unsigned char> bytes;
    std::uint64_t fileSize = 0;
    if (!readRegularFile(path, kHeaderSize + compressBound(index.size()),
                         std::numeric_limits<std::uint64_t>::max(), bytes, fileSize, error)) {
        return false;
    }
    const std::string problem = headerProblem(bytes, fileSize, rules, material);
    if (!problem.empty()) {
        error = path + ": " + problem;
        return false;
    }
    // The buffer is sized from the material, not from a number in the file, and uncompress is told
    // that size as its room.
    values.assign(index.size(), kDraw);
    uLongf unpackedSize = values.size();
    // Data that unpacks to more than the room is an error to zlib, but data that unpacks to less
    // is not, so the resulting length is compared as well.
    if (uncompress(values.data(), &unpackedSize, bytes.data() + kHeaderSize,
                   bytes.size() - kHeaderSize) != Z_OK ||
        unpackedSize != values.size()) {
        // Drops whatever was partly unpacked, so the caller is not left with a mixture of values
        // and filler draws.
        values.clear();
        error = path + ": damaged (its data)";
        return false;
    }
    return true;
}

int readSlices(const std::string& directory, Database& db, int pieces,
               std::vector<std::string>& problems) {
    int read = 0;
    for (const Material& m : materialsUpTo(pieces)) {
        // A slice without a file is simply skipped. One with an unusable file adds its message to
        // `problems`, and the loop goes on to the other slices.
        if (!sliceFileNamed(directory, db.rules(), m)) {
            continue;
        }
        std::string problem;
        if (readSlice(directory, db, m, problem)) {
            ++read;
        } else {
            problems.push_back(problem);
        }
    }
    return read;
}

}  // namespace endgame
