/*
 * Cuts each line after its first space, and keeps a line without a space whole.
 */
#include "logevents.h"

std::vector<std::string> logevents(const std::vector<std::string>& log)
{
    std::vector<std::string> events;
    for (const std::string& line : log) {
        const size_t space = line.find(' ');
        events.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return events;
}
