// The cel names the artwork is written with, each paired with its number.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/cels.h"

// Ties the spelling used in the text sources to the cel number the drawing code takes.
struct celname {
    const char* name;
    uint8_t number;
};

// Keep the entries in number order: checkorder in assetc.cpp takes entry k as the name of cel k +
// 1. The array has CELCOUNT places whatever is listed, so a raised CELCOUNT needs a new entry
// here; a place left over would hold a null name, which celnumber must not compare.
inline constexpr celname celnames[CELCOUNT] = {
    {"Tagged", Tagged}, {"Untagged", Untagged}, {"Left", Left}, {"LeftPushed", LeftPushed},
    {"LeftGray", LeftGray}, {"Right", Right}, {"RightPushed", RightPushed},
    {"RightGray", RightGray}, {"RL1", RL1}, {"RL2", RL2}, {"RL3", RL3}, {"RL4", RL4},
    {"RL5", RL5}, {"Up", Up}, {"UpPushed", UpPushed}, {"UpGray", UpGray}, {"Down", Down},
    {"DownPushed", DownPushed}, {"DownGray", DownGray}, {"N128Gray", N128Gray},
    {"DotGray", DotGray}, {"Delete", Delete}, {"DeleteGray", DeleteGray}, {"Dup", Dup},
    {"DupGray", DupGray}, {"LL1", LL1}, {"LL2", LL2}, {"LL3", LL3}, {"LL4", LL4},
    {"LL5", LL5}, {"Head", Head}, {"HeadPushed", HeadPushed}, {"HeadGray", HeadGray},
    {"End", End}, {"EndPushed", EndPushed}, {"EndGray", EndGray}, {"Cursor", Cursor},
    {"NNotPushed", NNotPushed}, {"NPushed", NPushed}, {"PNotPushed", PNotPushed},
    {"PPushed", PPushed}, {"FNotPushed", FNotPushed}, {"FPushed", FPushed},
    {"PlayNote", PlayNote}, {"PlayNotePushed", PlayNotePushed}, {"BigLeft", BigLeft},
    {"BigLeftPushed", BigLeftPushed}, {"BigLeftGray", BigLeftGray}, {"BigRight", BigRight},
    {"BigRightPushed", BigRightPushed}, {"BigRightGray", BigRightGray}, {"Line", Line},
    {"Bar", Bar}, {"Half", Half}, {"Quart", Quart}, {"Rest128", Rest128},
    {"Rest64", Rest64}, {"Rest32", Rest32}, {"Rest16", Rest16}, {"Rest8", Rest8},
    {"Rest4", Rest4}, {"Rest2", Rest2}, {"Rest1", Rest1}, {"Exit", Exit},
    {"ExitPushed", ExitPushed}, {"Stopped", Stopped}, {"Playing", Playing}, {"Notes", Notes},
};

// The number of the named cel, 0 when there is no such name.
inline uint8_t celnumber(const std::string& name)
{
    // The match is exact and minds case: "Left" is found, "left" is not.
    for (const celname& c : celnames)
        if (name == c.name)
            return c.number;
    // 0 is free to mean "none" because the cels are numbered from 1.
    return 0;
}
