// The note marks of a playing in the voice rows: each voice's cursor
// follows the note it sounds, its highlight moves along and its row turns
// a page when the note runs off it; at the end the panel shows the current
// voice's note.
#pragma once

#include "editor/play/player.h"

class playmarks : public playview {
public:
    void placed(int voice, uint16_t position) override;
    void reached(int voice, bool leaving) override;
    void finished(int voice) override;
};
