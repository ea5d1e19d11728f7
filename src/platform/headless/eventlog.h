// The event log: kept in memory for in-process tests; the replay tool
// writes it to OUTDIR/events.log instead, as it grows (a long playback logs
// millions of port accesses).
#pragma once

#include <string>
#include <vector>

void eventlog_clear();
// From now on the lines go to this file; false when it cannot be created.
bool eventlog_to_file(const std::string& path);
const std::vector<std::string>& eventlog_lines();
