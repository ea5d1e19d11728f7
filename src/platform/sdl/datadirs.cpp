// The data files of an installed program: beside the executable (a build
// directory), or in share/vexitune under the prefix whose bin/ holds it, so
// that an install under any prefix, or staged under DESTDIR, finds its own.
#include "platform/platform.h"
#include "platform/sdl/backend.h"

std::vector<std::string> plat_datadirs()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return {};
    std::string dir = base;
    SDL_free(base);
    if (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return {dir, dir + "/../share/vexitune"};
}
