// Keys wait here as in the BIOS buffer; the program takes them one code at
// a time, an extended key as 0 and then its scan code.
#include "platform/headless/keybuf.h"

#include <deque>

#include "platform/headless/delivery.h"
#include "platform/platform.h"

static std::deque<keystroke> buffer;
// The scan code still to be read after the 0 of an extended key.
static int second = -1;

bool keybuf_put(keystroke key)
{
    if (static_cast<int>(buffer.size()) >= KEYBUF_SIZE)
        return false;
    buffer.push_back(key);
    return true;
}

bool keybuf_empty()
{
    return buffer.empty() && second < 0;
}

void keybuf_clear()
{
    buffer.clear();
    second = -1;
}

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
    uint8_t code;
    if (second >= 0) {
        code = static_cast<uint8_t>(second);
        second = -1;
    } else {
        const keystroke key = buffer.front();
        buffer.pop_front();
        code = key.ch;
        if (key.ch == 0)
            second = key.scan;
    }
    delivery_key_read();
    return code;
}
