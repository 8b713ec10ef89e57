#include "games/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int FileSystemCalls::make_temporary(std::string& pathTemplate) {
    std::vector<char> name(pathTemplate.begin(), pathTemplate.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    pathTemplate = name.data();
    return fd;
}

ssize_t FileSystemCalls::write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileSystemCalls::sync(int fd) {
    return ::fsync(fd);
}

int FileSystemCalls::close(int fd) {
    return ::close(fd);
}

int FileSystemCalls::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}

namespace {

FileRefusal cannot_save(const std::string& path, int error) {
    FileRefusal refusal;
    refusal.fault = FileFault::CannotSave;
    refusal.path = path;
    refusal.systemError = error;
    return refusal;
}

// A file that the user may not write, by its permissions (which bind even
// the super-user's editors) or by the system's word.
bool read_only(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return false;
    }
    return (status.st_mode & 0222) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// The permissions the saved file gets: those of the file it replaces, else
// those of a new file under the user's umask.
mode_t mode_for(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        return status.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool write_all(FileSystemCalls& calls, int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = calls.write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            if (wrote == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

bool save_atomically(const std::string& given, const std::string& text, FileRefusal& error,
                     FileSystemCalls& calls) {
    // A link is followed, so that the file it names is replaced, not the link.
    std::string path = given;
    if (char* resolved = ::realpath(given.c_str(), nullptr)) {
        struct stat link {};
        if (::lstat(given.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            path = resolved;
        }
        std::free(resolved);
    }
    if (read_only(path)) {
        error = FileRefusal();
        error.fault = FileFault::ReadOnly;
        error.path = given;
        return false;
    }
    // Beside the file, so that the rename stays within one file system.
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string temporary = path.substr(0, nameStart) + "." + path.substr(nameStart) + ".XXXXXX";
    const int fd = calls.make_temporary(temporary);
    if (fd < 0) {
        error = cannot_save(given, errno);
        return false;
    }
    const mode_t mode = mode_for(path);
    const bool written =
        ::fchmod(fd, mode) == 0 && write_all(calls, fd, text) && calls.sync(fd) == 0;
    int failure = errno;
    const bool closed = calls.close(fd) == 0;
    if (written && !closed) {
        failure = errno;
    }
    if (!written || !closed || calls.rename(temporary, path) != 0) {
        if (written && closed) {
            failure = errno;
        }
        ::unlink(temporary.c_str());
        error = cannot_save(given, failure);
        return false;
    }
    // The rename itself is made lasting by flushing the folder.
    const int folder = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool save_atomically(const std::string& path, const std::string& text, FileRefusal& error) {
    FileSystemCalls calls;
    return save_atomically(path, text, error, calls);
}
