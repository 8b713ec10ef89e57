// The end of a tool's run: whatever it wrote to standard output must have
// reached it.
#ifndef CHECKERS_TOOLS_OUTPUT_CHECK_H
#define CHECKERS_TOOLS_OUTPUT_CHECK_H

// Flushes standard output. False once a write to it has failed, now or
// before (a full disk, a closed pipe): a long run can stop early on it.
bool flushOutput();

// Flushes and closes standard output. On a failure, now or before, writes
// one line, "PROGRAM: write error[: REASON]", to stderr and returns
// EXIT_FAILURE; else returns `status`.
//
// A closed pipe: with SIGPIPE at its default the tool ends by the signal,
// silently, like the GNU tools; where SIGPIPE is ignored the write fails with
// EPIPE and is reported here.
int finishOutput(const char* program, int status);

#endif
