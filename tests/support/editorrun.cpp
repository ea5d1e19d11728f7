/*
 * Runs the editor in-process. boot must come first, since it puts the machine, the song and the
 * start-up state in place; run then feeds the main loop, and savedbytes shows what became of the
 * song.
 */
#include "editorrun.h"

#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/shell/mainloop.h"
#include "editor/shell/noteedit.h"
#include "editor/screen/panel.h"
#include "editor/song/soundfile.h"
#include "editor/shell/startup.h"
#include "graphics/mode13.h"
#include "platform/headless/ports.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "screenfix.h"

void boot(const voices& song, bool fm)
{
    headless_reset();
    // The card is chosen between the reset and startup, whose chip test looks for it.
    ports_set_card(fm);
    ASSERT_TRUE(plat_chdir(BUILD_DIR));
    // A fresh editor: start-up finds its directories again.
    ed = editor{};
    resetsong();
    // Voices the caller leaves out are emptied, so a song may list fewer than three.
    for (int v = 1; v <= 3; v++)
        setvoice(v, v <= int(song.size()) ? song[v - 1] : std::vector<sndtyp>{});
    changecurnote();
    startup();
}

bool run(const std::string& script)
{
    headless_script(script);
    bool ended = true;
    try {
        mainloop();
    } catch (const headless_failure& f) {
        // Only this message means a normal pause for input; another headless failure also returns
        // false but fails the test.
        EXPECT_STREQ(f.what(), "script used up while the program still waits for input");
        ended = false;
    }
    EXPECT_TRUE(headless_script_used());
    return ended;
}

bytes savedbytes()
{
    const std::string file = scratchdir() + "/song.snd";
    EXPECT_EQ(writesong(file), WRITE_OK);
    return readfile(file);
}

bytes songbytes(const voices& song)
{
    for (int v = 1; v <= 3; v++)
        setvoice(v, v <= int(song.size()) ? song[v - 1] : std::vector<sndtyp>{});
    return savedbytes();
}
