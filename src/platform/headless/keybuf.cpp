// The program's key test and key read over the buffer the script fills.
#include "platform/headless/keybuf.h"

#include "platform/headless/delivery.h"
#include "platform/platform.h"

bool plat_key_waiting()
{
    delivery_poll(poll_kind::keytest);
    return !keybuf_empty();
}

uint8_t plat_key_read()
{
    // A read with nothing waiting blocks: it keeps polling until a key
    // arrives (or the run fails because none will).
    while (keybuf_empty())
        delivery_poll(poll_kind::keyread);
    uint8_t code = keybuf_take();
    delivery_key_read();
    return code;
}
