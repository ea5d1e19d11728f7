// The replay script language: what each line becomes, and where bad lines
// are reported.
#include <gtest/gtest.h>

#include "platform/headless/script.h"

namespace {

// A character key carries its code and a zero scan code.
keystroke ch(uint8_t c)
{
    return {c, 0};
}

// An extended key is the reverse: a zero character and the scan code that tells it apart.
keystroke ext(uint8_t scan)
{
    return {0, scan};
}

struct keycase {
    const char* line;
    keystroke key;
};

// After "key" a single character stands for itself, so "key 5" is the character 5, while several
// digits are a decimal code, so "key 27" is escape. After "ext" even one digit is a scan code.
// Named keys may give either kind, as "key f1" gives scan code 59, and ctrl with a letter gives 1
// for a up to 26 for z. Spaces, tabs and a carriage return around the words do not count.
TEST(ReplayScript, KeyLinesGiveOneKeyEach)
{
    const keycase cases[] = {
        {"key a", ch('a')},       {"key 5", ch('5')},       {"key 27", ch(27)},
        {"key 08", ch(8)},        {"key 255", ch(255)},     {"key esc", ch(27)},
        {"key enter", ch(13)},    {"key backspace", ch(8)}, {"key tab", ch(9)},
        {"key space", ch(32)},    {"key #", ch('#')},       {"key f1", ext(59)},
        {"ext 59", ext(59)},      {"ext 5", ext(5)},        {"ext f10", ext(68)},
        {"ext f12", ext(134)},    {"ext home", ext(71)},    {"ext up", ext(72)},
        {"ext pgup", ext(73)},    {"ext left", ext(75)},    {"ext right", ext(77)},
        {"ext end", ext(79)},     {"ext down", ext(80)},    {"ext pgdn", ext(81)},
        {"ext ins", ext(82)},     {"ext del", ext(83)},     {"ext alt-q", ext(16)},
        {"ext alt-p", ext(25)},   {"ext alt-a", ext(30)},   {"ext alt-l", ext(38)},
        {"ext alt-z", ext(44)},   {"ext alt-x", ext(45)},   {"ext alt-b", ext(48)},
        {"ext alt-m", ext(50)},   {"ext alt-1", ext(120)},  {"ext alt-9", ext(128)},
        {"ext alt-0", ext(129)},  {"  key\tb  \r", ch('b')}, {"key ctrl-a", ch(1)},
        {"key ctrl-z", ch(26)},
    };
    for (const keycase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto events = parse_script(c.line);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].what, action::keys);
        ASSERT_EQ(events[0].keys.size(), 1u);
        EXPECT_EQ(events[0].keys[0], c.key);
    }
}

TEST(ReplayScript, TypeSplitsIntoSeparateKeysAndBurstKeepsThemTogether)
{
    // After "type" the space and the # are keys like the others: a # starts a comment only at the
    // start of a line.
    const auto typed = parse_script("type a b#");
    ASSERT_EQ(typed.size(), 4u);
    const char expect[] = "a b#";
    // The size check above must stop the test on a mismatch, or this loop could read past the end
    // of expect.
    for (size_t i = 0; i < typed.size(); i++) {
        EXPECT_EQ(typed[i].line, 1);
        ASSERT_EQ(typed[i].keys.size(), 1u);
        EXPECT_EQ(typed[i].keys[0], ch(static_cast<uint8_t>(expect[i])));
    }
    // One event holds all four keys in their order, which is what sets a burst apart from typing;
    // names and single characters may be mixed.
    const auto burst = parse_script("burst 1 2 left esc");
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0].keys, (std::vector<keystroke>{ch('1'), ch('2'), ext(75), ch(27)}));
}

TEST(ReplayScript, MouseTimeAndOutputLines)
{
    const auto e = parse_script(
        "# a comment\n"
        "\n"
        "move 319 199\n"
        "click 0 7\n"
        "down\n"
        "up\n"
        "hold 5\n"
        "wait 250\n"
        "stall 200\n"
        "wheel 3\n"
        "wheel -100\n"
        "shot first.png\n"
        "expect-exit 0\n"
        "# comments may follow\n");
    // Eleven command lines give 13 events, because the click becomes three. Later indexes are
    // therefore two ahead of their commands.
    ASSERT_EQ(e.size(), 13u);
    EXPECT_EQ(e[0].what, action::move);
    EXPECT_EQ(e[0].x, 319);
    EXPECT_EQ(e[0].y, 199);
    EXPECT_EQ(e[0].line, 3);
    // A click is a move, a press and a release, all from the same line.
    EXPECT_EQ(e[1].what, action::move);
    EXPECT_EQ(e[1].x, 0);
    EXPECT_EQ(e[1].y, 7);
    EXPECT_EQ(e[2].what, action::button);
    EXPECT_TRUE(e[2].down);
    EXPECT_EQ(e[3].what, action::button);
    EXPECT_FALSE(e[3].down);
    EXPECT_EQ(e[3].line, 4);
    EXPECT_TRUE(e[4].down);
    EXPECT_FALSE(e[5].down);
    EXPECT_EQ(e[6].what, action::hold);
    EXPECT_EQ(e[6].count, 5u);
    EXPECT_EQ(e[7].what, action::wait);
    EXPECT_EQ(e[7].count, 250u);
    EXPECT_EQ(e[8].what, action::stall);
    EXPECT_EQ(e[8].count, 200u);
    EXPECT_EQ(e[9].what, action::wheel);
    EXPECT_EQ(e[9].notches, 3);
    EXPECT_EQ(e[10].what, action::wheel);
    EXPECT_EQ(e[10].notches, -100);
    EXPECT_EQ(e[11].what, action::shot);
    EXPECT_EQ(e[11].name, "first.png");
    EXPECT_EQ(e[12].what, action::expect_exit);
    EXPECT_EQ(e[12].count, 0u);
    EXPECT_EQ(e[12].line, 13);
    // The event keeps the wording of its line as well as the parsed value.
    EXPECT_EQ(e[12].text, "expect-exit 0");
}

// Many of these lie just past a limit accepted elsewhere: 320 and 200 for a position, 256 for a
// character or an exit status, 101 for the wheel. Others leave out an argument, add one too many,
// use zero where a count is needed, or name a picture with a path. Commands are case sensitive, so
// "Key a" is unknown.
TEST(ReplayScript, BadLinesAreReportedWithTheirLineNumber)
{
    const char* bad[] = {
        "key",         "key a b",     "key abc",      "key 256",   "key 00",     "ext 0",
        "ext a",       "ext alt-",    "ext alt-%",    "burst",     "type",       "type \x01",
        "move 320 0",  "move 0 200",  "move -1 0",    "move 1",    "click 5 x",  "down 1",
        "hold 0",      "wait",        "wait 1.5",    "wait 9999999999",     "stall 0",     "stall",  "shot a/b.png", "shot ..", "expect-exit 256",
        "jump 1",      "Key a",       "key ctrl-",    "key ctrl-1", "key ctrl-ab", "wheel",
        "wheel 0",     "wheel -0",    "wheel 101",    "wheel -",   "wheel +1",   "wheel 1 2",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        try {
            // The header, the blank line and a good key put the bad line fourth. The good line
            // after it shows that the number reported is not merely that of the last line.
            parse_script(std::string("# header\n\nkey a\n") + line + "\nkey b\n");
            // Reached only when nothing was thrown. It records the failure and lets the loop go
            // on, so one run shows every line wrongly accepted.
            ADD_FAILURE() << "accepted";
        } catch (const script_error& e) {
            EXPECT_EQ(e.line, 4);
            EXPECT_STRNE(e.what(), "");
        }
    }
}

// Blank lines and comments are allowed after the exit check, but a command is not.
TEST(ReplayScript, NothingButCommentsMayFollowExpectExit)
{
    EXPECT_NO_THROW(parse_script("expect-exit 0\n# done\n\n"));
    try {
        parse_script("key esc\nexpect-exit 0\n\nkey a\n");
        ADD_FAILURE() << "accepted";
    } catch (const script_error& e) {
        EXPECT_EQ(e.line, 4);
    }
}

}  // namespace
