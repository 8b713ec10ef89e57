// Writing a file so that it is either the new text whole or the old file
// untouched: the text goes to a temporary file in the same folder, is
// flushed to the disk, and then takes the file's name in one step.
#ifndef CHECKERS_ENGINE_ATOMIC_SAVE_H
#define CHECKERS_ENGINE_ATOMIC_SAVE_H

#include <sys/types.h>

#include <string>

#include "games/file_refusal.h"

// The system calls that a save makes, replaceable so that tests can make
// them fail as a full disk or a lost device would. Each returns as the
// system call of its name does, with errno set on failure.
class FileSystemCalls {
  public:
    virtual ~FileSystemCalls() = default;
    virtual int make_temporary(std::string& pathTemplate);
    virtual ssize_t write(int fd, const char* data, std::size_t size);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
};

// Writes `text` as the file `path`. False with the refusal (the file and the
// reason); the old file, if any, is then as it was and no temporary file is
// left. A new file gets the permissions a new file of the user gets, an old
// one keeps its own; an old one that nobody may write is refused, as the
// rename would replace it all the same. A symbolic link is followed: the
// file it names is replaced.
bool save_atomically(const std::string& path, const std::string& text, FileRefusal& refusal,
                     FileSystemCalls& calls);
bool save_atomically(const std::string& path, const std::string& text, FileRefusal& refusal);

#endif
