// The headless event log without its times.
#pragma once

#include <string>
#include <vector>

// Each "<ms> <event>" line as "<event>", in order.
std::vector<std::string> logevents(const std::vector<std::string>& log);
