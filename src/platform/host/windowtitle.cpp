/*
 * Joins an unsaved mark, the optional name and a fixed suffix.
 */
#include "platform/host/windowtitle.h"

std::string windowtitle(const std::string& name, bool saved)
{
    return (saved ? "" : "*") + (name.empty() ? std::string() : name + " - ") + "Vexitune";
}
