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
    if (file)
        std::fclose(file);
    file = std::fopen(path.c_str(), "w");
    return file != nullptr;
}

const std::vector<std::string>& eventlog_lines()
{
    return lines;
}

void headless_log(const std::string& event)
{
    lines.push_back(std::to_string(headless_now_ms()) + " " + event);
    if (file) {
        std::fputs(lines.back().c_str(), file);
        std::fputc('\n', file);
    }
}
