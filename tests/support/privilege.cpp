/*
 * Switches only the effective user id, which is what lets the destructor take root back.
 */
#include "privilege.h"

#include <stdexcept>
#include <unistd.h>

constexpr uid_t NOBODY = 65534;

unprivileged::unprivileged() : wasroot(geteuid() == 0)
{
    if (wasroot && seteuid(NOBODY) != 0)
        throw std::runtime_error("cannot take the user id of nobody");
}

unprivileged::~unprivileged()
{
    // Going on without root would spoil later tests, and a destructor must not throw.
    if (wasroot && seteuid(0) != 0)
        std::terminate();
}
