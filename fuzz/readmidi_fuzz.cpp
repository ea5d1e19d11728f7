// libFuzzer target: the MIDI reader and the import on each input.
#include "entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_readmidi(data, size);
    return 0;
}
