// The window's title from the song's name and saved state, the same for
// both backends.
#pragma once

#include <string>

// "NAME - Vexitune", or "Vexitune" with no name; a leading "*" while the
// changes are not saved.
std::string windowtitle(const std::string& name, bool saved);
