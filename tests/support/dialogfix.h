// The file dialogs under test: the editor's screen and state as after
// start-up, a scratch directory as the current one, scripted input, and
// screenshots read back to look at a dialog while it is open.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testfiles.h"

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // dir/name
    std::string path(const std::string& name) const;
    // A fresh machine in the graphics mode, as between two runs of a dialog.
    void restart();
    // Runs the script as the person's input; fails the test unless every
    // line was taken.
    void script(const std::string& text);
    // A screenshot the script took ("shot NAME"), as palette indices.
    std::vector<uint8_t> shot(const std::string& name) const;

    std::string dir;    // the current directory of the test (mode 0777)
    std::string shots;  // where the screenshots go
    std::string home;   // the current directory before the test
};

// The 16 bytes of a song with no notes.
bytes emptysongfile();
// A song whose voice 1 holds the given durations.
bytes songfilebytes(const std::vector<uint16_t>& durations);
// Script lines that click the middle of slot k (0-23) of the chooser's page.
std::string clickslot(int k);
// n Backspaces, one line each.
std::string backspaces(size_t n);
// True when the pixel (x, y) of a screen has colour c.
bool at(const std::vector<uint8_t>& screen, int x, int y, uint8_t c);
