// The Save and Save As commands: the Save As dialog and the writing of the
// song.
#pragma once

// Writes the song to its file (songpath), or into its game as the game's
// sound it is. When as is not 0, or the song has no file yet, the Save As
// dialog runs first and may be cancelled (nothing written) or choose a name
// in the current directory, which becomes the song's file once written: in
// a game's directory a name sound.NNN is the game's sound NNN. Replacing a
// file, or a sound the game has, is asked first. A song that cannot be
// written (or that the game refuses) is reported in a box; song, its file,
// saved and the game then stay as they were. TRUE when the song
// was written; FALSE when it was not, or the dialog was cancelled. The
// caller has the pointer shown.
char save(int as);
