// Opening a name only when it leads to a regular file, and never waiting on
// it: a pipe without a writer, a terminal or a device would hold the editor
// in open or read.
#pragma once

#include <string>

// A descriptor opened with flags (O_RDONLY, O_RDWR) on the regular file the
// name leads to, or -1 when it cannot be opened or is anything else. The
// type is looked at before the open, so that nothing else is opened, and
// again on the descriptor, so that a name changed in between is caught; the
// open itself does not wait.
int openregular(const std::string& path, int flags);
