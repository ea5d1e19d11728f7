/*
 * Forwards each call to the part of the backend that holds the state, so nothing is stored here; a
 * script is parsed whole before any of it is queued, and a bad line therefore adds no events.
 */
#include "platform/headless/scripting.h"

#include "platform/headless/clock.h"
#include "platform/headless/delivery.h"
#include "platform/headless/desktop.h"
#include "platform/headless/display.h"
#include "platform/headless/eventlog.h"
#include "platform/headless/keybuf.h"
#include "platform/headless/mousedrv.h"
#include "platform/headless/ports.h"
#include "platform/headless/session.h"

void headless_reset()
{
    display_clear();
    clock_clear();
    keybuf_clear();
    eventlog_clear();
    mousedrv_clear();
    ports_clear();
    delivery_clear();
    session_clear_shots();
    desktop_clear();
}

void headless_script(const std::string& text)
{
    const std::vector<script_event> more = parse_script(text);
    // Checked before queuing: once an expect-exit is there, a further event is refused under its
    // own line number, while a text without events still passes.
    if (!more.empty() && delivery_expected_exit())
        throw script_error(more.front().line, "nothing may follow expect-exit");
    delivery_add(more);
}

bool headless_script_used()
{
    return delivery_unused() == nullptr;
}

const std::vector<std::string>& headless_log_lines()
{
    return eventlog_lines();
}

void headless_set_outdir(const std::string& dir)
{
    session_set_outdir(dir);
}
