// The help window: its tabs and pages by click and by key, the two wordings
// of the second shortcuts page, the page buttons, the status line, and the
// editor screen it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/shell/dialogs/help.h"
#include "editor/screen/screen.h"
#include "graphics/font.h"
#include "graphics/mode13.h"
#include "input/msmouse.h"
#include "pixels.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "screenfix.h"
#include "testfiles.h"

namespace {

enum page { ABOUT, FIRST, SECONDBYBUTTON, SECONDBYKEY, ICONS };

// A line that tells each page apart, and the tab it selects.
struct pagemark {
    int x, y;
    uint8_t colour;
    const char* text;
    int tabx;  // left column of the selected tab's middle rectangle
};
const pagemark marks[] = {
    {73, 130, 0, "Adventure Game Interpeter.", 72},
    {73, 162, 0, "'S' - Change a note to a rest", 136},
    {73, 92, 0, "'*' - Enable/disable a dotted note", 136},
    {73, 92, 0, "'*' - Dot/un-dot note", 136},
    {73, 113, 0, "not available for use.", 222},
};
const int tabmiddles[][2] = {{72, 106}, {136, 194}, {222, 254}};

const char* const NEXTPAGE = "160 65";  // inside both page buttons
const char* const SHORTCUTSTAB = "165 30";
const char* const ABOUTTAB = "90 30";
const char* const ICONSTAB = "240 30";
const char* const CLOSEBOX = "70 18";
const char* const EMPTY = "100 50";

class Help : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadart(BUILD_DIR));
        resetsong();
        showeditor();
    }

    void run(const std::string& script)
    {
        headless_script(script);
        help();
        EXPECT_TRUE(headless_script_used());
    }

    static void look(const std::string& shot)
    {
        putscreen(headless_shot_screen(shot));
    }
};

// The page's text panel shows the page's mark line, and the selected tab's
// middle rectangle alone is red.
void expectpage(page p)
{
    const pagemark& m = marks[p];
    EXPECT_TRUE(showsonly(m.x, m.y, 257, m.y + 5, m.colour, [&] { writexy(m.x, m.y, m.text, m.colour); }));
    for (const auto& t : tabmiddles)
        EXPECT_EQ(pget(t[0], 31), t[0] == m.tabx ? 12 : 0) << "tab at " << t[0];
}

std::string steps(const std::vector<std::string>& actions)
{
    std::string script;
    for (size_t i = 0; i < actions.size(); i++)
        script += actions[i] + "\nmove " + EMPTY + "\nshot step" + std::to_string(i) + ".png\n";
    return script;
}

TEST_F(Help, TabsAndPagesByClickAndByKey)
{
    struct step {
        std::string action;
        page shown;
    };
    const std::vector<step> walk = {
        {"wait 1", ABOUT},
        {std::string("click ") + SHORTCUTSTAB, FIRST},
        {"key n", SECONDBYKEY},
        {"key p", FIRST},
        {std::string("click ") + NEXTPAGE, SECONDBYBUTTON},
        {"key s", FIRST},
        {"key n", SECONDBYKEY},
        {std::string("click ") + SHORTCUTSTAB, FIRST},
        {"key i", ICONS},
        {"key n", ICONS},
        {"key A", ICONS},
        {"key a", ABOUT},
        {"key p", ABOUT},
        {std::string("click ") + ICONSTAB, ICONS},
        {"key S", ICONS},
        {"ext f1", ICONS},
        {"key s", FIRST},
        {std::string("click ") + NEXTPAGE, SECONDBYBUTTON},
        {std::string("click ") + ABOUTTAB, ABOUT},
        {"click 160 75", ABOUT},  // the text just below the page buttons
    };
    std::vector<std::string> actions;
    for (const step& s : walk)
        actions.push_back(s.action);
    run(steps(actions) + "key esc\n");
    for (size_t i = 0; i < walk.size(); i++) {
        SCOPED_TRACE(walk[i].action + " (step " + std::to_string(i) + ")");
        look("step" + std::to_string(i) + ".png");
        expectpage(walk[i].shown);
    }
}

// Both page buttons cover the middle of their area: a click there, held as
// long as the person likes, turns one page, in either direction.
TEST_F(Help, OneClickOnThePageButtonTurnsOnePage)
{
    run(std::string("key s\nmove ") + NEXTPAGE + "\ndown\nhold 20\nshot held1.png\nup\nshot up1.png\n" +
        "down\nhold 20\nshot held2.png\nup\nshot up2.png\n" + "click 130 65\nshot prevedge.png\n" +
        "click 130 65\nshot nextedge.png\nkey enter\n");
    look("held1.png");
    expectpage(SECONDBYBUTTON);
    look("up1.png");
    expectpage(SECONDBYBUTTON);
    look("held2.png");
    expectpage(FIRST);
    look("up2.png");
    expectpage(FIRST);
    // Column 130 belongs to the Previous page button only.
    look("prevedge.png");
    expectpage(FIRST);
    look("nextedge.png");
    expectpage(FIRST);
}

TEST_F(Help, PageButtonsLookAsTheirPageWants)
{
    run(std::string("move ") + EMPTY + "\nshot about.png\nkey s\nshot first.png\nkey n\nshot second.png\nkey esc\n");
    look("about.png");
    EXPECT_TRUE(allof(127, 61, 200, 69, GRAY1));
    look("first.png");
    // The key letter is drawn over the label in red.
    EXPECT_TRUE(showsonly(127, 61, 200, 69, 0, [] { writexy(140 + charwide('N'), 63, "ext page", 0); }));
    EXPECT_TRUE(showsonly(127, 61, 200, 69, 4, [] { writexy(140, 63, "N", 4); }));
    EXPECT_EQ(pget(138, 61), DARKGRAY1);
    EXPECT_EQ(pget(189, 69), DARKGRAY1);
    EXPECT_EQ(pget(130, 65), GRAY1);
    look("second.png");
    EXPECT_TRUE(showsonly(127, 61, 200, 69, 0, [] { writexy(129 + charwide('P'), 63, "revious page", 0); }));
    EXPECT_TRUE(showsonly(127, 61, 200, 69, 4, [] { writexy(129, 63, "P", 4); }));
    EXPECT_EQ(pget(127, 65), DARKGRAY1);
    EXPECT_EQ(pget(200, 61), DARKGRAY1);
}

TEST_F(Help, SecondPageWordingsDifferInFiveLines)
{
    const char* const button[] = {"'*' - Enable/disable a dotted note", "Alt+'X' - Cut a number of notes",
                                  "Alt+'C' - Copy a number of notes", "Alt+'V' - Paste a number of notes",
                                  "Alt+'B' - Delete a number of notes"};
    const char* const key[] = {"'*' - Dot/un-dot note", "Alt+'X' - Cut several notes", "Alt+'C' - Copy several notes",
                               "Alt+'V' - Paste several notes", "Alt+'B' - Delete several notes"};
    const int rows[] = {92, 113, 120, 127, 134};
    run(std::string("key s\nclick ") + NEXTPAGE + "\nmove " + EMPTY + "\nshot button.png\nkey p\nkey n\nshot key.png\nkey esc\n");
    for (int i = 0; i < 5; i++) {
        look("button.png");
        EXPECT_TRUE(showsonly(70, rows[i], 257, rows[i] + 5, 0, [&] { writexy(73, rows[i], button[i], 0); })) << button[i];
        look("key.png");
        EXPECT_TRUE(showsonly(70, rows[i], 257, rows[i] + 5, 0, [&] { writexy(73, rows[i], key[i], 0); })) << key[i];
    }
    // The lines around them are the same.
    look("key.png");
    EXPECT_TRUE(showsonly(70, 162, 257, 167, 0, [] { writexy(73, 162, "Esc - Quit", 0); }));
}

TEST_F(Help, StatusLineNamesWhatThePointerIsOver)
{
    struct place {
        std::string action;
        const char* text;
    };
    const std::vector<place> places = {
        {std::string("move ") + CLOSEBOX, "Close this window"},
        {std::string("move ") + EMPTY, ""},
        {std::string("move ") + ABOUTTAB, ""},  // the tab of the page shown
        {std::string("move ") + SHORTCUTSTAB, "Shortcuts section"},
        {std::string("move ") + ICONSTAB, "Icons page"},
        {std::string("move ") + NEXTPAGE, ""},
        {"key s", "Next shortcuts page"},
        {"key n", "Previous shortcuts page"},
        {std::string("move ") + SHORTCUTSTAB, "Shortcuts section"},
        {std::string("move ") + ABOUTTAB, "About page"},
    };
    std::string script;
    for (size_t i = 0; i < places.size(); i++)
        script += places[i].action + "\nhold 2\nshot s" + std::to_string(i) + ".png\n";
    run(script + "key esc\n");
    for (size_t i = 0; i < places.size(); i++) {
        SCOPED_TRACE(places[i].action);
        look("s" + std::to_string(i) + ".png");
        EXPECT_TRUE(showsonly(5, 192, 240, 196, 15, [&] { writexy(5, 192, places[i].text, 15); }));
    }
}

// Closing brings back the editor screen as it was, pointer and all.
TEST_F(Help, ClosingRestoresTheEditorScreen)
{
    setvoice(1, {mknote(1, 20, 4, 32), mknote(1, 60, 0, 16)});
    drawscreen();
    drawcur(px, py);
    const std::vector<uint8_t> before = snapshot();
    for (const char* close : {"key esc", "key enter"}) {
        SCOPED_TRACE(close);
        run(std::string("key s\nkey n\n") + close + "\n");
        EXPECT_EQ(snapshot(), before);
    }
    // The caller waits for the release.
    headless_script(std::string("key i\nclick ") + CLOSEBOX + "\n");
    help();
    waitrelease();
    EXPECT_TRUE(headless_script_used());
    const std::vector<uint8_t> after = snapshot();
    drawscreen();
    drawcur(px, py);
    EXPECT_EQ(after, snapshot());
    EXPECT_EQ(px, 70);
}

}  // namespace
