// The headless backend hands the script to the program as a person would:
// one action at a time, each after the previous one was taken and the
// program polled again; and it fails clearly instead of hanging.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/delivery.h"
#include "platform/headless/headless.h"
#include "platform/headless/scripting.h"
#include "platform/platform.h"
#include "testfiles.h"

namespace {

class HeadlessInput : public ::testing::Test {
protected:
    void SetUp() override { headless_reset(); }

    // One pass of a text field's loop: every waiting code is read, the last
    // one kept; -1 when nothing was waiting.
    static int fieldpass()
    {
        int key = -1;
        while (plat_key_waiting())
            key = plat_key_read();
        return key;
    }

    struct mousestate {
        uint16_t hx, vy;
        uint8_t buttons;
    };
    static mousestate mouse()
    {
        mousestate m;
        plat_mouse_poll(&m.hx, &m.vy, &m.buttons);
        return m;
    }

    static int count(const std::string& event)
    {
        int n = 0;
        for (const std::string& line : headless_log_lines())
            n += line.substr(line.find(' ') + 1) == event;
        return n;
    }
};

TEST_F(HeadlessInput, TypedKeysArriveOnePerPollingPass)
{
    headless_script("type 12\nkey enter\n");
    EXPECT_EQ(fieldpass(), '1');
    EXPECT_EQ(fieldpass(), '2');
    EXPECT_EQ(fieldpass(), 13);
    EXPECT_TRUE(headless_script_used());
}

TEST_F(HeadlessInput, BurstQueuesAllKeysAtOnce)
{
    headless_script("burst 1 2 3\nkey a\n");
    ASSERT_TRUE(plat_key_waiting());
    EXPECT_EQ(plat_key_read(), '1');
    EXPECT_EQ(plat_key_read(), '2');
    EXPECT_EQ(plat_key_read(), '3');
    // The next line waits for a poll after the buffer has emptied.
    EXPECT_FALSE(plat_key_waiting());
    EXPECT_EQ(fieldpass(), 'a');
}

TEST_F(HeadlessInput, ExtendedKeyGivesZeroThenScanCode)
{
    headless_script("key f1\nkey x\n");
    ASSERT_TRUE(plat_key_waiting());
    EXPECT_EQ(plat_key_read(), 0);
    // The second code still counts as waiting, and nothing new comes before
    // it is read.
    ASSERT_TRUE(plat_key_waiting());
    EXPECT_EQ(plat_key_read(), 59);
    EXPECT_FALSE(plat_key_waiting());
    EXPECT_TRUE(plat_key_waiting());
    EXPECT_EQ(plat_key_read(), 'x');
    EXPECT_EQ(count("ext 59"), 1);
    EXPECT_EQ(count("key 120"), 1);
}

TEST_F(HeadlessInput, FullBufferDropsExtraKeys)
{
    headless_script("burst a b c d e f g h i j k l m n o p q\n");
    std::string got;
    while (plat_key_waiting())
        got += static_cast<char>(plat_key_read());
    EXPECT_EQ(got, "abcdefghijklmno");
    EXPECT_EQ(count("dropped key 112"), 1);
    EXPECT_EQ(count("dropped key 113"), 1);
}

TEST_F(HeadlessInput, BlockingReadWaitsForTheNextKey)
{
    headless_script("move 10 10\nkey z\n");
    // The program is not looking at the mouse while it waits for a key.
    EXPECT_EQ(plat_key_read(), 'z');
    EXPECT_EQ(mouse().hx, 20);
}

TEST_F(HeadlessInput, ClickIsMoveDownUpSeenByConsecutiveMouseReads)
{
    headless_script("click 100 50\n");
    // Each action is seen by one read, the next read finds nothing new, the
    // one after that gets the next action.
    const uint8_t buttons[] = {0, 0, 1, 1, 0, 0};
    for (size_t i = 0; i < sizeof buttons; i++) {
        SCOPED_TRACE(i);
        const mousestate m = mouse();
        EXPECT_EQ(m.hx, 200);
        EXPECT_EQ(m.vy, 50);
        EXPECT_EQ(m.buttons, buttons[i]);
    }
    EXPECT_EQ(count("mouse 100 50 1"), 1);
    EXPECT_EQ(count("mouse 100 50 0"), 2);
}

TEST_F(HeadlessInput, MoveHonoursTheLimitsTheProgramSet)
{
    uint16_t answer = 0;
    ASSERT_TRUE(plat_mouse_reset(&answer));
    EXPECT_EQ(answer, 3);
    EXPECT_EQ(mouse().hx, 320);
    plat_mouse_xrange(300, 40);  // given the wrong way round
    plat_mouse_yrange(10, 20);
    headless_script("move 319 0\nmove 0 199\n");
    mousestate m = mouse();
    EXPECT_EQ(m.hx, 300);
    EXPECT_EQ(m.vy, 10);
    mouse();
    m = mouse();
    EXPECT_EQ(m.hx, 40);
    EXPECT_EQ(m.vy, 20);
    // A reset brings back the centre and the default limits.
    plat_mouse_reset(&answer);
    headless_script("move 319 199\n");
    mouse();
    m = mouse();
    EXPECT_EQ(m.hx, 638);
    EXPECT_EQ(m.vy, 199);
}

TEST_F(HeadlessInput, HoldKeepsTheButtonDownForThatManyReads)
{
    headless_script("down\nhold 10\nup\n");
    int reads = 0;
    while (mouse().buttons & 1)
        reads++;
    // The press, the quiet read after it, ten held reads, the quiet read
    // after them; the next read sees the release.
    EXPECT_EQ(reads, 13);
}

TEST_F(HeadlessInput, WheelNotchesAreGivenOnceByTheReadAfterTheirPoll)
{
    headless_script("wheel 3\nwheel -2\n");
    EXPECT_EQ(plat_mouse_wheel(), 0);
    mouse();
    EXPECT_EQ(plat_mouse_wheel(), 3);
    EXPECT_EQ(plat_mouse_wheel(), 0);
    // The quiet poll, the one that takes -2, then one more before the read:
    // notches no read took by the next poll are gone.
    mouse();
    mouse();
    mouse();
    EXPECT_EQ(plat_mouse_wheel(), 0);
    EXPECT_TRUE(headless_script_used());
    EXPECT_EQ(count("wheel 3"), 1);
    EXPECT_EQ(count("wheel -2"), 1);
}

TEST_F(HeadlessInput, MouseChangeIgnoredByAKeyboardLoopDoesNotBlockTheScript)
{
    headless_script("click 5 6\nkey a\n");
    int key = -1;
    while (key < 0)
        key = fieldpass();
    EXPECT_EQ(key, 'a');
    const mousestate m = mouse();
    EXPECT_EQ(m.hx, 10);
    EXPECT_EQ(m.buttons, 0);
}

TEST_F(HeadlessInput, WaitJumpsThroughIdlePollingAndRunsThroughDelays)
{
    headless_script("wait 500\nkey a\n");
    while (fieldpass() < 0) {
    }
    EXPECT_GE(plat_millis(), 500u);
    EXPECT_LT(plat_millis(), 600u);

    // A program that waits 16 ms per pass sees the time pass pass by pass.
    headless_reset();
    headless_script("wait 100\nkey a\n");
    int passes = 0;
    while (!plat_key_waiting()) {
        mouse();
        plat_delay(16);
        passes++;
    }
    EXPECT_EQ(passes, 8);
    EXPECT_EQ(plat_millis(), 128u);
}

TEST_F(HeadlessInput, ScreenshotWaitsForTheGraphicsMode)
{
    const std::string dir = scratchdir();
    headless_set_outdir(dir);
    headless_script("shot s.png\nkey esc\n");
    EXPECT_FALSE(plat_key_waiting());
    EXPECT_FALSE(plat_key_waiting());
    EXPECT_FALSE(std::filesystem::exists(dir + "/s.png"));
    plat_graphics_mode();
    plat_framebuffer()[0] = 15;
    EXPECT_FALSE(plat_key_waiting());
    EXPECT_TRUE(std::filesystem::exists(dir + "/s.png"));
    EXPECT_EQ(count("screenshot s.png"), 1);
    EXPECT_FALSE(plat_key_waiting());
    EXPECT_TRUE(plat_key_waiting());
}

TEST_F(HeadlessInput, WaitingAfterTheScriptIsUsedUpFails)
{
    headless_script("key a\n");
    try {
        for (;;)
            fieldpass();
    } catch (const headless_failure& e) {
        EXPECT_STREQ(e.what(), "script used up while the program still waits for input");
    }
    EXPECT_EQ(count("key 97"), 1);

    headless_reset();
    EXPECT_THROW(plat_key_read(), headless_failure);
}

TEST_F(HeadlessInput, KeyNeverReadFailsNamingItsLine)
{
    headless_script("# first\nkey a\nkey b\n");
    try {
        for (;;)
            mouse();
    } catch (const headless_failure& e) {
        EXPECT_STREQ(e.what(),
                     "script line 2 (key a) is not taken: the program keeps polling without using it");
    }
}

TEST_F(HeadlessInput, HeldButtonInADelayLoopFailsAfterAnHourOfVirtualTime)
{
    headless_script("down\n");
    try {
        while (mouse().buttons & 1)
            plat_delay(100);
        ADD_FAILURE() << "the button came up";
    } catch (const headless_failure& e) {
        EXPECT_STREQ(e.what(), "script used up while the program still waits for input");
    }
    EXPECT_GT(plat_millis(), 3600u * 1000);
    EXPECT_LT(plat_millis(), 3601u * 1000);
}

TEST_F(HeadlessInput, UnattendedRunLetsHoursPass)
{
    // An offline render of a long song: nobody is there, nothing is stuck.
    delivery_unattended();
    for (int pass = 0; pass < 3 * 3600 * 1000 / 16; pass++) {
        plat_delay(16);
        mouse();
        plat_key_waiting();
    }
    EXPECT_EQ(plat_millis(), 3u * 3600 * 1000);
    // The next run has a person again.
    headless_reset();
    EXPECT_THROW(plat_delay(3601 * 1000), headless_failure);
}

TEST_F(HeadlessInput, TimeDisplayAndExitAreLogged)
{
    plat_delay(16);
    plat_graphics_mode();
    plat_text_mode();
    plat_console_line("Error opening picture file.");
    try {
        plat_exit(3);
    } catch (const headless_exit& e) {
        EXPECT_EQ(e.code, 3);
    }
    const std::vector<std::string> expect = {
        "0 delay 16", "16 graphicsmode", "16 textmode", "16 console Error opening picture file.",
        "16 exit 3"};
    EXPECT_EQ(headless_log_lines(), expect);
    EXPECT_EQ(headless_now_ms(), 16u);
}

}  // namespace
