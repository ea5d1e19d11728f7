// The headless FM chip and speaker (ports.cpp).
#pragma once

// A machine with an FM card just switched on: no register selected, timers
// stopped, flags clear.
void ports_clear();
// Takes the FM card out of the machine (or puts it back): writes then go
// nowhere and reads give the open bus, 0xFF, as on a PC without one. They
// are logged all the same.
void ports_set_card(bool present);
