// What the installed program asks of its desktop: the replay tool has no
// window to name and reads its data files from its run directory, so the
// title goes into the event log, on each change, there are no other
// places to look for the data files, and no icon to show.
#include "platform/headless/desktop.h"
#include "platform/headless/headless.h"
#include "platform/host/windowtitle.h"
#include "platform/platform.h"

static std::string logged;

std::vector<std::string> plat_datadirs()
{
    return {};
}

void plat_appicon(const uint8_t*, int, int)
{
}

void plat_songtitle(const std::string& name, bool saved)
{
    const std::string title = windowtitle(name, saved);
    if (title == logged)
        return;
    headless_log("title " + title);
    logged = title;
}

void desktop_clear()
{
    logged.clear();
}
