// The headless FM chip and speaker (ports.cpp).
#pragma once

// A chip just switched on: no register selected, timers stopped, flags clear.
void ports_clear();
