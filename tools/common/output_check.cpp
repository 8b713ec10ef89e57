#include "common/output_check.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The reason of the first failed flush; a write that failed inside printf
// leaves none that can be trusted.
int firstFailure = 0;

}  // namespace

bool flushOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 && firstFailure == 0) {
        firstFailure = errno;
    }
    return std::ferror(stdout) == 0;
}

int finishOutput(const char* program, int status) {
    bool failed = !flushOutput();
    errno = 0;
    if (std::fclose(stdout) != 0) {
        failed = true;
        if (firstFailure == 0) {
            firstFailure = errno;
        }
    }
    if (!failed) {
        return status;
    }
    if (firstFailure != 0) {
        std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(firstFailure));
    } else {
        std::fprintf(stderr, "%s: write error\n", program);
    }
    return EXIT_FAILURE;
}
