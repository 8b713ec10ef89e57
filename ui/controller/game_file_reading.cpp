/*
 * Loads a game file in one pass and hands back its text only when the whole of it was read.
 * read_game_file opens the path, examines the opened descriptor, then gathers raw bytes and
 * converts them at the end. Each failure goes through refusal, which builds the message around the
 * path.
 */
#include "controller/game_file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "controller/text_encoding.h"
#include "i18n/translate.h"
#include "record/record_text.h"

namespace {

std::string refusal(const std::string& path, const std::string& reason) {
    return format_text(_("Cannot open %s: %s"), printable(path).c_str(), reason.c_str());
}

// Closes the file however the reading ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        // A failed open leaves -1 here, which must not reach close.
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

}  // namespace

bool read_game_file(const std::string& path, std::string& text, std::string& error,
                    std::uint64_t largest) {
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        error = refusal(path, std::strerror(errno));
        return false;
    }
    // Checking the descriptor, not the path, makes sure the file examined is the one read below.
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        error = refusal(path, std::strerror(errno));
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = refusal(path, _("it is not a regular file"));
        return false;
    }
    // A file of exactly the limit passes; the message rounds the limit down to whole MB.
    if (static_cast<std::uint64_t>(status.st_size) > largest) {
        error = refusal(path, format_text(_("it is larger than %d MB"),
                                          static_cast<int>(largest / (1024 * 1024))));
        return false;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        // A signal that arrives before any data came is no failure, so the read is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = refusal(path, std::strerror(errno));
            return false;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() > largest) {
            error = refusal(path, format_text(_("it is larger than %d MB"),
                                              static_cast<int>(largest / (1024 * 1024))));
            return false;
        }
    }
    text = file_text_as_utf8(bytes);
    return true;
}

std::string file_name_of(const std::string& path) {
    // "/games/a.pdn" gives "a.pdn", and a path that ends in a slash gives an empty name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
