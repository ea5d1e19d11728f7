/*
 * Moves the song between the global editor state and sound file bytes. Reading, from a plain file
 * or a game's resource, ends in one shared step that parses the bytes and, only if they are a
 * song, sets the file, clears the history and rebuilds the voice lists. Writing goes the other
 * way: the lists are copied to a value, serialized, and handed to the file or game writer. Both
 * directions end with the saved flag and the history's saved mark agreeing, since undo and redo
 * later derive the flag from that mark.
 */
#include "editor/song/soundfile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "editor/editor.h"
#include "editor/song/codec.h"
#include "editor/song/history.h"
#include "editor/song/song.h"
#include "game/gamedir.h"
#include "game/gamesave.h"
#include "graphics/mode13.h"
#include "platform/platform.h"

void setsongfile(const std::string& path, int gamesound)
{
    ed.file.songpath = path;
    ed.file.gamesound = path.empty() ? -1 : gamesound;
    if (!path.empty() && path[0] != '/') {
        // Without a current directory (it was removed) the name stays as
        // given: there is nothing to make it absolute against.
        const std::string here = plat_getcwd();
        if (!here.empty())
            ed.file.songpath = here + (here == "/" ? "" : "/") + path;
    }
    // rfind gives npos for a bare name, and npos + 1 is 0: the whole name.
    ed.file.fname = ed.file.songpath.substr(ed.file.songpath.rfind('/') + 1);
}

namespace {

// unique_ptr skips its deleter for a null pointer, so a failed open never reaches fclose.
struct fileclose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using fileptr = std::unique_ptr<std::FILE, fileclose>;

// The bytes read become the song, from the file at path (a game's sound
// when gamesound is not -1).
readresult takebytes(const std::vector<uint8_t>& bytes, const std::string& path, int gamesound)
{
    // Parsed before anything is changed, so bytes that are no song leave the old song, its file
    // and its history as they were.
    const std::optional<song> s = parse(bytes);
    if (!s)
        return READ_NOTAGI;
    setsongfile(path, gamesound);
    // The recorded steps hold indexes into the old notes; undoing one on the new song would splice
    // at the wrong place.
    histclear();
    takesong(*s);
    ed.file.saved = TRUE;
    return READ_OK;
}

}  // namespace

std::string songname()
{
    const std::string name = ed.file.fname.substr(ed.file.fname.rfind('/') + 1);
    if (ed.file.gamesound < 0)
        return name;
    // The game's directory by its own name, whatever "." or ".." the path
    // took on its way there.
    const std::string game =
        std::filesystem::path(ed.file.songpath).lexically_normal().parent_path().filename().string();
    // With gamesound set, /a/../kq1/sound.012 gives kq1/sound.012. A sound directly under the root
    // has no directory name and shows bare.
    return game.empty() ? name : game + "/" + name;
}

readresult readsong(const std::string& name)
{
    if (const std::optional<gamesoundref> sound = gamesoundat(name))
        return readsong(*sound);
    fileptr f(plat_openread(name));
    if (!f)
        return READ_NOFILE;
    std::vector<uint8_t> bytes(MAXSONGFILE);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
    f.reset();
    return takebytes(bytes, name, -1);
}

readresult readsong(const gamesoundref& sound)
{
    std::vector<uint8_t> bytes;
    if (readsoundof(sound, bytes) != soundread::ok)
        return READ_NOFILE;
    const std::string name = soundname(sound.number);
    const std::string& dir = sound.gamedir;
    const std::string path = dir.empty() || dir == "." ? name : dir + (dir.back() == '/' ? "" : "/") + name;
    return takebytes(bytes, path, sound.number);
}

void takesong(const song& s)
{
    delsong();
    for (int voice = 1; voice <= 3; voice++)
        for (const sndtyp& n : s.voice[voice - 1]) {
            newnode(voice, n);
            // newnode appends only at the end position, which a null current note stands for;
            // without this reset the second note would be refused.
            ed.edit.curnote[voice - 1] = nullptr;
        }
    ed.song.noisevoice = s.voice[3];
    for (int v = 0; v < 3; v++) {
        ed.edit.curnote[v] = ed.song.voicehead[v];
        ed.edit.curi[v] = 1;
        ed.edit.pos[v] = 1;
    }
}

song songvalue()
{
    song s;
    for (int v = 0; v < 3; v++)
        for (nodeptr n = ed.song.voicehead[v]; n; n = n->next)
            s.voice[v].push_back(n->data);
    s.voice[3] = ed.song.noisevoice;
    return s;
}

std::vector<uint8_t> songbytes()
{
    return serialize(songvalue());
}

writeresult writesong(const std::string& path)
{
    const std::vector<uint8_t> out = songbytes();
    // A song without notes still serializes to its header and end marks, so empty bytes can only
    // mean too many notes.
    if (out.empty())
        return WRITE_TOOLONG;
    switch (plat_writefile(path, out, true)) {
    case plat_written::done:
        break;
    case plat_written::refused:
    case plat_written::nocreate:
        return WRITE_NOFILE;
    default:
        return WRITE_FAILED;
    }
    ed.file.saved = TRUE;
    histsaved();
    return WRITE_OK;
}

writeresult writesong(const gamesoundref& sound, bool replace)
{
    const std::vector<uint8_t> out = songbytes();
    if (out.empty())
        return WRITE_TOOLONG;
    switch (savegamesound(sound.gamedir, sound.number, out, replace)) {
    case soundsave::done:
        break;
    case soundsave::failed:
        return WRITE_FAILED;
    default:
        return WRITE_REFUSED;
    }
    ed.file.saved = TRUE;
    histsaved();
    return WRITE_OK;
}
