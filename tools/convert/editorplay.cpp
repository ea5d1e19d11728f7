#include "convert/editorplay.h"

#include "editor/play/playback.h"
#include "editor/play/playstate.h"
#include "platform/headless/delivery.h"
#include "platform/headless/ports.h"
#include "platform/headless/scripting.h"
#include "sound/sb.h"

std::vector<std::string> editorplay(bool fm, unsigned played)
{
    headless_reset();
    delivery_unattended();
    // The machine the editor starts on: with an FM card its chip test
    // passes and the chip is reset; without one the speaker plays.
    ports_set_card(fm);
    sbexist = static_cast<char>(AdlibExists());
    if (sbexist)
        FMReset();
    sbused = sbexist;
    tagged = static_cast<unsigned char>(played);
    playsong();
    return headless_log_lines();
}
