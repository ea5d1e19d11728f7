// The event log: kept in memory for in-process tests and, in the replay
// tool, written to OUTDIR/events.log as it grows.
#pragma once

#include <string>
#include <vector>

void eventlog_clear();
// From now on every line also goes to this file; false when it cannot be
// created.
bool eventlog_to_file(const std::string& path);
const std::vector<std::string>& eventlog_lines();
