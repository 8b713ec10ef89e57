// Why a game file could not be read or written, as a kind and its data, so
// that each front end words it in its own language.
#ifndef CHECKERS_ENGINE_FILE_REFUSAL_H
#define CHECKERS_ENGINE_FILE_REFUSAL_H

#include <cstdint>
#include <string>

enum class FileFault {
    NoFault,
    CannotOpen,      // systemError: the errno of opening or reading
    NotRegularFile,  // a folder, a FIFO, a device: never opened, so never waited on
    TooLarge,        // limit: the largest size read
    CannotSave,      // systemError: the errno of the save's first failing call
    ReadOnly,        // the file's permissions let nobody write it
};

struct FileRefusal {
    FileFault fault = FileFault::NoFault;
    std::string path;
    int systemError = 0;
    std::uint64_t limit = 0;

    bool empty() const { return fault == FileFault::NoFault; }
};

// The English wording: "Cannot open x.pdn: it is not a regular file", and
// its reason alone: "it is not a regular file".
std::string describe(const FileRefusal& refusal);
std::string reason_of(const FileRefusal& refusal);

#endif
