// A WAV file rendered from a recording of sound as it is written: the
// samples go to the file a piece at a time, so a long song needs no memory
// for all of them.
#pragma once

#include <string>

#include "platform/host/soundrecording.h"

// The recording up to tail_ms after its last event. False, with errno set
// where the system gave a reason, when the file cannot be created or
// written.
bool render_wav(const std::string& path, const soundrecording& sound, unsigned tail_ms);
