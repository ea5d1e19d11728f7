// libFuzzer target: the game reader on each input.
#include "entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_readgame(data, size);
    return 0;
}
