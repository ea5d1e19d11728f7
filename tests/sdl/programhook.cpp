// The backend's tests run it without the editor: a signal that ends them
// has nothing to keep.
#include "platform/platform.h"

int program_rescue()
{
    return 0;
}
