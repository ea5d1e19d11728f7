#include "editor/shell/mainloop.h"
#include "editor/shell/startup.h"
#include "platform/platform.h"

// The command line is not used: the backend may take its own arguments.
int main(int argc, char** argv)
{
    plat_start(argc, argv);
    startup();
    mainloop();
    shutdown();
    plat_exit(0);
}
