#include "editor/play/playback.h"

#include "editor/editor.h"
#include "editor/play/sounding.h"
#include "editor/song/soundfile.h"
#include "editor/song/song.h"
#include "graphics/button.h"
#include "graphics/cels.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "platform/platform.h"

// The stall a playing rides out on its grid: a pass later than this
// starts the grid again.
static constexpr unsigned PASS_MS = 16;

static int tagx(int voice)
{
    return 117 + 28 * (voice - 1);
}

void tag(int8_t voice)
{
    waitrelease();
    putprev(px, py);
    unsigned char t = static_cast<unsigned char>(1 << (voice - 1));
    if (!ed.device.playdevice->onevoice) {
        if ((ed.device.tagged & t) == t && ed.device.tagged - t > 0) {
            putcel(Untagged, tagx(voice), 40);
            ed.device.tagged -= t;
        } else {
            putcel(Tagged, tagx(voice), 40);
            ed.device.tagged |= t;
        }
    } else {
        putcel(Tagged, tagx(voice), 40);
        ed.device.tagged = static_cast<unsigned char>(voice);
        for (int v = 1; v <= 3; v++)
            if (v != voice)
                putcel(Untagged, tagx(v), 40);
    }
    drawcur(px, py);
}

// The voices played: a device that plays one, the one tagged; the noise
// voice with the rest on a device that plays it.
static unsigned playedvoices()
{
    return ed.device.playdevice->onevoice ? 1u << (ed.device.tagged - 1) : ed.device.tagged | 8u;
}

static char onstop()
{
    return inrange(x, y, 55, 34, 68, 46);
}

// The passes run on a fixed 16 ms grid, so the drawing of one pass does
// not delay the ones after it. After a stall of the machine the grid starts
// again from now: catching up would run the missed passes at once, and the
// notes they start and stop would never be heard.
static void playloop(player& p)
{
    char playing = 1;
    char pb = 0;
    uint32_t start = plat_millis();
    uint32_t passes = 0;
    while (playing) {
        p.pass();
        passes++;
        const uint32_t elapsed = plat_millis() - start;
        const uint32_t due = static_cast<uint32_t>(passstart(*ed.device.playdevice, passes));
        if (elapsed < due) {
            plat_delay(due - elapsed);
        } else if (elapsed - due > PASS_MS) {
            start += elapsed;
            passes = 0;
        }
        uint8_t ch = 0;
        putcur();
        if (plat_key_waiting())
            ch = plat_key_read();
        if (onstop() && !pb) {
            fillbox(5, 192, 240, 196, 0, 0);
            writexy(5, 192, "Stop playing", 15);
            pb = 1;
        } else if (!onstop() && pb) {
            fillbox(5, 192, 240, 196, 0, 0);
            pb = 0;
        }
        playing = p.passed();
        if ((left && onstop()) || ch == ' ')
            playing = 0;
    }
}

static void finishplay(player& p)
{
    p.finish();
    if (left && onstop()) {
        putprev(px, py);
        pushbox(56, 36, 11, 8, 1);
        drawcur(px, py);
        waitrelease();
    }
}

static void play(player& p)
{
    fillbox(5, 192, 240, 196, 0, 0);
    drawcur(px, py);
    playloop(p);
    finishplay(p);
}

void playsong(playview& view)
{
    player p(songvalue(), *ed.device.playdevice, playedvoices(), machineout(), &view);
    putprev(px, py);
    p.fromstart();
    play(p);
}

void playfromcur(int voice, playview& view)
{
    player p(songvalue(), *ed.device.playdevice, playedvoices(), machineout(), &view);
    putprev(px, py);
    p.fromnote(voice - 1, ed.edit.curi[voice - 1]);
    play(p);
}
