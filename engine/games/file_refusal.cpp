/*
 * Words a refusal in English: describe puts the failed action and the printable path before the
 * reason that reason_of picks by the fault's kind, and both return an empty string when there is
 * no fault.
 */
#include "games/file_refusal.h"

#include <cstring>

#include "record/record_text.h"

std::string reason_of(const FileRefusal& refusal) {
    switch (refusal.fault) {
        case FileFault::NoFault:
            return {};
        case FileFault::CannotOpen:
        case FileFault::CannotSave:
            return std::strerror(refusal.systemError);
        case FileFault::NotRegularFile:
            return "it is not a regular file";
        case FileFault::TooLarge:
            // Integer division drops the remainder: a limit of 65536 reads as 64 KB, one of
            // 1572864 as 1 MB.
            return refusal.limit < 1024 * 1024
                       ? "it is larger than " + std::to_string(refusal.limit / 1024) + " KB"
                       : "it is larger than " + std::to_string(refusal.limit / (1024 * 1024)) +
                             " MB";
        case FileFault::ReadOnly:
            return "the file is read-only";
    }
    return {};
}

std::string describe(const FileRefusal& refusal) {
    if (refusal.empty()) {
        return {};
    }
    const bool saving =
        refusal.fault == FileFault::CannotSave || refusal.fault == FileFault::ReadOnly;
    return (saving ? "Cannot save " : "Cannot open ") + printable(refusal.path) + ": " +
           reason_of(refusal);
}
