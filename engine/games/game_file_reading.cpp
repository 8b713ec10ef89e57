/*
 * Reads a regular file whole into memory under a size limit and can record a stamp of what was
 * read. Game files go through the same byte reader and are then converted to UTF-8, while the
 * stamp's size and hash describe the bytes before conversion. A later check for changes reads the
 * raw bytes again, so it compares like with like. The caller's bytes or text are replaced only
 * when the reading succeeds.
 */
#include "games/game_file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "games/text_encoding.h"

namespace {

// Closes the file however the reading ends.
struct OpenFile {
    // Negative when the open failed, and then there is nothing to close. A copy of this object
    // would close the descriptor twice.
    int fd;
    ~OpenFile() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

FileRefusal refused(const std::string& path, FileFault fault, int systemError = 0) {
    FileRefusal refusal;
    refusal.fault = fault;
    refusal.path = path;
    refusal.systemError = systemError;
    return refusal;
}

// FNV-1a: enough to tell a file that another program rewrote.
std::uint64_t hash_of(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        // Without the cast, a byte above 0x7F would be sign-extended where char is signed and
        // would flip the hash's upper bits. The product wraps modulo 2^64, as unsigned arithmetic
        // does.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

bool read_file_bytes(const std::string& path, std::string& bytes, FileRefusal& refusal,
                     std::uint64_t largest, FileStamp* stamp) {
    // The type first: opening a FIFO would wait for a writer.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        refusal = refused(path, FileFault::CannotOpen, errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        refusal = refused(path, FileFault::NotRegularFile);
        return false;
    }
    // Without waiting, should the name have become a FIFO since.
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        refusal = refused(path, FileFault::CannotOpen, errno);
        return false;
    }
    // Asks the open descriptor, as the name may lead to another file by now; the type, size and
    // time used from here on belong to the file being read.
    if (::fstat(file.fd, &status) != 0) {
        refusal = refused(path, FileFault::CannotOpen, errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        refusal = refused(path, FileFault::NotRegularFile);
        return false;
    }
    const auto too_large = [&] {
        refusal = refused(path, FileFault::TooLarge);
        refusal.limit = largest;
        return false;
    };
    // Tested before the reserve below, so that a huge file does not claim its memory first. A file
    // of exactly the limit passes.
    if (static_cast<std::uint64_t>(status.st_size) > largest) {
        return too_large();
    }
    std::string read;
    read.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            refusal = refused(path, FileFault::CannotOpen, errno);
            return false;
        }
        if (got == 0) {
            break;
        }
        // The check comes after the append, so the string can exceed the limit by at most one
        // buffer, 65536 bytes.
        read.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the same limit.
        if (read.size() > largest) {
            return too_large();
        }
    }
    if (stamp != nullptr) {
        stamp->known = true;
        // Counts the bytes read, not the size reported earlier, so that size and hash agree even
        // if the file grew meanwhile.
        stamp->size = read.size();
        stamp->modifiedNs =
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        stamp->contentsHash = hash_of(read);
    }
    bytes = std::move(read);
    return true;
}

bool read_game_file(const std::string& path, std::string& text, FileRefusal& refusal,
                    std::uint64_t largest, FileStamp* stamp) {
    std::string bytes;
    if (!read_file_bytes(path, bytes, refusal, largest, stamp)) {
        return false;
    }
    TextEncoding encoding = TextEncoding::Utf8;
    text = file_text_as_utf8(std::move(bytes), &encoding);
    if (stamp != nullptr) {
        stamp->encoding = encoding;
    }
    return true;
}

bool changed_since(const std::string& path, const FileStamp& stamp) {
    // Without an earlier reading there is nothing to compare, which counts as unchanged.
    if (!stamp.known) {
        return false;
    }
    FileStamp now;
    std::string bytes;
    FileRefusal refusal;
    // A file that is gone, unreadable or over the limit counts as changed.
    if (!read_file_bytes(path, bytes, refusal, kLargestGameFile, &now)) {
        return true;
    }
    // The same size and time is no proof of the same bytes, nor another
    // time of other bytes: the contents decide.
    return now.size != stamp.size || now.contentsHash != stamp.contentsHash;
}

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // "games/a.pdn" gives "a.pdn"; a path that ends in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
