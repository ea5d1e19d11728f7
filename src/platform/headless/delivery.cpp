#include "platform/headless/delivery.h"

#include <algorithm>

#include "platform/headless/clock.h"
#include "platform/headless/display.h"
#include "platform/headless/headless.h"
#include "platform/headless/mousedrv.h"
#include "platform/headless/session.h"
#include "platform/machine/mousedriver.h"
#include "platform/platform.h"

namespace {

// A person who changed the mouse while the program only looks at the
// keyboard (a text field) goes on after this many polls.
constexpr unsigned NOT_LOOKING = 100;
// The program is taken to wait for input that will not come after this many
// polls with nothing delivered or taken and no time passing...
constexpr unsigned STUCK_POLLS = 10000;
// ...or after this much virtual time with nothing delivered or taken.
constexpr uint64_t STUCK_MS = 3600 * 1000;

std::vector<script_event> events;
size_t next;          // the first event not delivered yet
bool inflight;        // events[next - 1] is delivered and not taken yet
bool rested = true;   // the program has polled since the last event was taken
unsigned otherpolls;  // polls that were not mouse reads since a mouse change
uint32_t holdleft;    // mouse reads still to see the held input
uint64_t waitend;     // the clock at which the person stops waiting
// During a wait, the clock at the previous poll of each kind: a poll that
// finds the clock where the previous one of its kind left it is idling.
bool waitseen[3];
uint64_t waitclock[3];
unsigned idle;        // polls with no progress and no time passing
uint64_t lastclock;   // the clock at the previous poll
uint64_t since;       // the clock at the last event delivered or taken
bool unattended;      // nobody at the machine: time may pass without end
bool afterkeys;       // the last action before a screenshot was keys

const script_event& current()
{
    return events[next - 1];
}

std::string keyword(const keystroke& k)
{
    return k.ch ? "key " + std::to_string(k.ch) : "ext " + std::to_string(k.scan);
}

void progress()
{
    idle = 0;
    since = headless_now_ms();
}

void taken()
{
    inflight = false;
    rested = false;
    progress();
}

[[noreturn]] void stuck()
{
    if (const script_event* e = delivery_unused())
        headless_fail("script line " + std::to_string(e->line) + " (" + e->text +
                      ") is not taken: the program keeps polling without using it");
    headless_fail("script used up while the program still waits for input");
}

void watch()
{
    const uint64_t now = headless_now_ms();
    if (now != lastclock) {
        lastclock = now;
        idle = 0;
    } else if (++idle > STUCK_POLLS) {
        stuck();
    }
    delivery_time_passed();
}

bool deliverable(const script_event& e, poll_kind kind)
{
    // The program has to end by itself before an expect-exit; a screenshot
    // waits until there is a graphics screen to take. After keys it waits
    // for the program to look at the keyboard again: a key's command runs
    // to its end before that, though it may read the mouse on its way (the
    // voice tags wait for the button to be up before they draw).
    if (e.what == action::expect_exit)
        return false;
    if (e.what != action::shot)
        return true;
    return display_graphics() && !(afterkeys && kind == poll_kind::mouse);
}

void deliver()
{
    const script_event& e = events[next++];
    inflight = true;
    otherpolls = 0;
    progress();
    if (e.what != action::shot)
        afterkeys = e.what == action::keys;
    switch (e.what) {
    case action::keys:
        for (const keystroke& k : e.keys)
            headless_log(keybuf_put(k) ? keyword(k) : "dropped " + keyword(k));
        break;
    case action::move:
        mousedrv_move(e.x, e.y);
        mousedrv_log();
        break;
    case action::button:
        mousedrv_left(e.down);
        mousedrv_log();
        break;
    case action::wheel:
        mousedriver_turn(e.notches);
        headless_log("wheel " + std::to_string(e.notches));
        break;
    case action::hold:
        holdleft = e.count;
        break;
    case action::wait:
        waitend = headless_now_ms() + e.count;
        std::fill(std::begin(waitseen), std::end(waitseen), false);
        headless_log("wait " + std::to_string(e.count));
        break;
    case action::stall:
        clock_stall(e.count);
        break;
    case action::shot:
        headless_shot(e.name);
        taken();
        break;
    case action::expect_exit:
        break;
    }
}

// Whether the event in flight has now been taken.
void follow(poll_kind kind)
{
    const script_event& e = current();
    switch (e.what) {
    case action::move:
    case action::button:
    case action::wheel:
    case action::hold:
        if (kind != poll_kind::mouse) {
            if (++otherpolls >= NOT_LOOKING)
                taken();
        } else if (e.what != action::hold || --holdleft == 0) {
            taken();
        } else {
            otherpolls = 0;
        }
        break;
    case action::wait: {
        const int k = static_cast<int>(kind);
        const uint64_t now = headless_now_ms();
        // The program idles through the wait: the whole time passes now.
        if (waitseen[k] && waitclock[k] == now)
            clock_advance_to(waitend);
        waitseen[k] = true;
        waitclock[k] = now;
        if (headless_now_ms() >= waitend)
            taken();
        break;
    }
    case action::stall:
        if (!clock_stalling())
            taken();
        break;
    default:
        break;
    }
}

}  // namespace

void delivery_poll(poll_kind kind)
{
    plat_end_signal_check();
    watch();
    if (!inflight) {
        if (!rested)
            rested = true;
        else if (next < events.size() && deliverable(events[next], kind))
            deliver();
    }
    if (inflight)
        follow(kind);
}

void delivery_key_read()
{
    if (inflight && current().what == action::keys && keybuf_empty())
        taken();
}

void delivery_time_passed()
{
    const bool waiting = inflight && current().what == action::wait;
    if (!unattended && headless_now_ms() > std::max(since, waiting ? waitend : 0) + STUCK_MS)
        stuck();
}

// More input after the script was used up: the person goes on, so the polls
// that found nothing to do before do not count against the new lines.
void delivery_add(const std::vector<script_event>& more)
{
    events.insert(events.end(), more.begin(), more.end());
    progress();
}

void delivery_clear()
{
    events.clear();
    next = 0;
    inflight = false;
    rested = true;
    otherpolls = holdleft = 0;
    waitend = 0;
    idle = 0;
    lastclock = since = 0;
    unattended = false;
    afterkeys = false;
}

void delivery_unattended()
{
    unattended = true;
}

const script_event* delivery_unused()
{
    if (inflight)
        return &current();
    if (next < events.size() && events[next].what != action::expect_exit)
        return &events[next];
    return nullptr;
}

const script_event* delivery_expected_exit()
{
    if (!events.empty() && events.back().what == action::expect_exit)
        return &events.back();
    return nullptr;
}
