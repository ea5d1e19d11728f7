// The Save and Save As commands: the Save As dialog and the writing of the
// song.
#pragma once

// Writes the song to its file (songpath). When as is not 0, or the song has
// no file yet, the Save As dialog runs first and may be cancelled (nothing
// written) or choose a name in the current directory, which becomes the
// song's file once written. A song that cannot be written is reported in a
// box; song, its file and saved then stay as they were. TRUE when the song
// was written; FALSE when it was not, or the dialog was cancelled. The
// caller has the pointer shown.
char save(int as);
