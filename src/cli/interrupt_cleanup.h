// A file that must not outlive an interrupted run: while one is named here,
// SIGINT, SIGTERM and SIGHUP remove it before the signal ends the process
// as it would have anyway (a shell then sees the status 128 + signal).
// A signal the process was started with ignored stays ignored.
#pragma once

#include <string>

namespace nalvic::cli {

// Names the file to remove; one at a time. Returns false when the name is
// too long to keep (the file is then not removed on a signal).
bool removeOnInterrupt(const std::string& path);
// Forgets the file: a signal from now on removes nothing.
void keepOnInterrupt();

}  // namespace nalvic::cli
