// The keyboard as the BIOS gives it: character keys as their codes (from
// text input, so the layout and shift count), the other keys as 0 and then
// the PC scan code, all through the BIOS buffer.
#include "platform/machine/keybuffer.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"

#include <cstring>

// The key just pressed was translated; the text input that follows its press
// (before its release) is not a key of its own.
static bool dropnexttext;

void sdl_push_key(uint8_t ch, uint8_t scan)
{
    // A full buffer drops the key, as the BIOS does (without the beep).
    keybuf_put({ch, scan});
}

bool sdl_keys_waiting()
{
    return !keybuf_empty();
}

// Scan codes of the letters A to Z on a PC keyboard.
static const uint8_t letterscan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                       0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                       0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The scan code of a key that reads as 0 and a second code, or 0.
static uint8_t extended(const SDL_Keysym& key)
{
    SDL_Scancode sc = key.scancode;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return static_cast<uint8_t>(59 + (sc - SDL_SCANCODE_F1));
    bool numlock = key.mod & KMOD_NUM;
    switch (sc) {
    case SDL_SCANCODE_HOME: return 71;
    case SDL_SCANCODE_UP: return 72;
    case SDL_SCANCODE_PAGEUP: return 73;
    case SDL_SCANCODE_LEFT: return 75;
    case SDL_SCANCODE_RIGHT: return 77;
    case SDL_SCANCODE_END: return 79;
    case SDL_SCANCODE_DOWN: return 80;
    case SDL_SCANCODE_PAGEDOWN: return 81;
    case SDL_SCANCODE_INSERT: return 82;
    case SDL_SCANCODE_DELETE: return 83;
    // The keypad's second meanings, when it is not typing digits.
    case SDL_SCANCODE_KP_7: return numlock ? 0 : 71;
    case SDL_SCANCODE_KP_8: return numlock ? 0 : 72;
    case SDL_SCANCODE_KP_9: return numlock ? 0 : 73;
    case SDL_SCANCODE_KP_4: return numlock ? 0 : 75;
    case SDL_SCANCODE_KP_6: return numlock ? 0 : 77;
    case SDL_SCANCODE_KP_1: return numlock ? 0 : 79;
    case SDL_SCANCODE_KP_2: return numlock ? 0 : 80;
    case SDL_SCANCODE_KP_3: return numlock ? 0 : 81;
    case SDL_SCANCODE_KP_0: return numlock ? 0 : 82;
    case SDL_SCANCODE_KP_PERIOD: return numlock ? 0 : 83;
    default: break;
    }
    // Alt with a letter: the letter's own key, by the layout's letter where it
    // has one. AltGr (and Ctrl+Alt, its stand-in) types characters instead.
    if ((key.mod & KMOD_ALT) && !(key.mod & (KMOD_CTRL | KMOD_MODE))) {
        if (key.sym >= SDLK_a && key.sym <= SDLK_z)
            return letterscan[key.sym - SDLK_a];
        if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
            return letterscan[sc - SDL_SCANCODE_A];
    }
    return 0;
}

// Keys that type a control code, which text input never delivers: Enter,
// Esc, Backspace, Tab, and Ctrl with a letter (1 to 26, the layout's
// letter where it has one). Ctrl+Alt stands in for AltGr, which types.
static bool control(const SDL_Keysym& key, keystroke* out)
{
    if ((key.mod & KMOD_CTRL) && !(key.mod & (KMOD_ALT | KMOD_MODE))) {
        int letter = -1;
        if (key.sym >= SDLK_a && key.sym <= SDLK_z)
            letter = key.sym - SDLK_a;
        else if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
            letter = key.scancode - SDL_SCANCODE_A;
        if (letter >= 0) {
            *out = {static_cast<uint8_t>(letter + 1), letterscan[letter]};
            return true;
        }
    }
    switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: *out = {13, 0x1C}; return true;
    case SDL_SCANCODE_ESCAPE: *out = {27, 0x01}; return true;
    case SDL_SCANCODE_BACKSPACE: *out = {8, 0x0E}; return true;
    case SDL_SCANCODE_TAB: *out = {9, 0x0F}; return true;
    default: return false;
    }
}

void sdl_key_event(const SDL_Event& e)
{
    if (e.type == SDL_KEYUP) {
        dropnexttext = false;
        return;
    }
    if (e.type == SDL_KEYDOWN) {
        keystroke k;
        uint8_t scan = extended(e.key.keysym);
        dropnexttext = scan != 0;
        if (scan)
            sdl_push_key(0, scan);
        else if (control(e.key.keysym, &k))
            sdl_push_key(k.ch, k.scan);
        return;
    }
    if (e.type != SDL_TEXTINPUT)
        return;
    if (dropnexttext) {
        dropnexttext = false;
        return;
    }
    // Plain ASCII only: the program's keys and fields use nothing above 127.
    for (const char* c = e.text.text; *c; c++) {
        auto code = static_cast<uint8_t>(*c);
        if (code >= 32 && code < 127)
            sdl_push_key(code, 0);
    }
}

bool plat_key_waiting()
{
    sdl_poll();
    return sdl_keys_waiting();
}

uint8_t plat_key_read()
{
    while (keybuf_empty())
        sdl_poll(true);
    sdl_key_taken();
    const uint8_t code = keybuf_take();
    sdl_trace_key_read(code);
    return code;
}
