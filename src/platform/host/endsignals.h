// For backends that block on events of their own: a descriptor that becomes
// readable when an end signal comes, so that a wait can be woken for it.
#pragma once

// -1 before plat_catch_end_signals.
int plat_end_signal_fd();
