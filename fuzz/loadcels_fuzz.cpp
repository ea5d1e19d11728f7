// libFuzzer target: loadcels on each input.
#include "entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_loadcels(data, size);
    return 0;
}
