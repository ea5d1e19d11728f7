/*
 * Shows the graphics screen, polling mouse and keyboard until key 27 (Esc), then restores text
 * mode before exiting.
 */
#include "platform/platform.h"

int main(int argc, char** argv)
{
    plat_start(argc, argv);
    plat_graphics_mode();
    for (;;) {
        uint16_t hx, vy;
        uint8_t buttons;
        plat_mouse_poll(&hx, &vy, &buttons);
        if (plat_key_waiting() && plat_key_read() == 27)
            break;
    }
    plat_text_mode();
    plat_exit(0);
}
