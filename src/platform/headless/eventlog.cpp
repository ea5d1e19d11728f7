#include "platform/headless/eventlog.h"

#include <cstdio>

#include "platform/headless/headless.h"

static std::vector<std::string> lines;
// Buffered by stdio and flushed when the process ends, however it ends
// through exit().
static FILE* file;

void eventlog_clear()
{
    lines.clear();
}

bool eventlog_to_file(const std::string& path)
{
    file = std::fopen(path.c_str(), "w");
    return file != nullptr;
}

const std::vector<std::string>& eventlog_lines()
{
    return lines;
}

void headless_log(const std::string& event)
{
    if (file)
        std::fprintf(file, "%llu %s\n", static_cast<unsigned long long>(headless_now_ms()), event.c_str());
    else
        lines.push_back(std::to_string(headless_now_ms()) + " " + event);
}
