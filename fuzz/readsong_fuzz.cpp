// libFuzzer target: readsong on each input.
#include "entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_readsong(data, size);
    return 0;
}
