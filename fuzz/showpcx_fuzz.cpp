// libFuzzer target: showpcx on each input.
#include "entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_showpcx(data, size);
    return 0;
}
