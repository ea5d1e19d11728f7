// The Save and Save As commands: the Save As dialog and the writing of the
// song.
#pragma once

// Writes the song to fname. When as is not 0, or there is no name yet, the
// Save As dialog runs first and may be cancelled (nothing written) or set
// fname. A song that cannot be written is reported in a box; song, fname
// and saved then stay as they were, and the answer is FALSE (TRUE when
// written or cancelled). The caller has the pointer shown.
char save(int as);
