// libsmf reports its troubles on stderr itself; the converter says what
// went wrong in its own one line instead.
#pragma once

// Drops libsmf's own messages from here on.
void quiet_libsmf();
