/*
 * Silences libsmf by giving GLib a do-nothing handler for its log domain, installed once through a
 * static initialiser.
 */
#include "convert/smflog.h"

#include <glib.h>

static void drop(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void quiet_libsmf()
{
    static const bool done = (g_log_set_handler("libsmf", GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL), drop,
                                                nullptr),
                              true);
    (void)done;
}
