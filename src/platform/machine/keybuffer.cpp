/*
 * Queues whole keys but hands them out as single codes. An extended key's scan code waits in
 * second, which is read before the queue, so no other key comes between.
 */
#include "platform/machine/keybuffer.h"

#include <deque>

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
    // A scan code left here would be read as a character.
    second = -1;
}

uint8_t keybuf_take()
{
    if (second >= 0) {
        auto scan = static_cast<uint8_t>(second);
        second = -1;
        return scan;
    }
    const keystroke key = buffer.front();
    buffer.pop_front();
    if (key.ch == 0)
        second = key.scan;
    return key.ch;
}
