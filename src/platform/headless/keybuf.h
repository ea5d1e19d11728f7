// The keyboard of the test backend reads the shared BIOS buffer.
#pragma once

#include "platform/machine/keybuffer.h"
