// The directory calls both backends share (declared in platform.h), and a
// watch on the changes of directory that the test backend logs.
#pragma once

#include <string>

// From now on every successful plat_chdir calls watcher with its path.
void posixdirs_watch(void (*watcher)(const std::string& path));
