// vexitune-convert: songs to WAV as the FM chip, the PC speaker or the
// games' own tone chip played them, to VGM and to MIDI; MIDI files to
// songs; a song or a MIDI file into a game's sound; and every sound
// resource of a game as a sound file.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "convert/extract.h"
#include "convert/gamesound.h"
#include "convert/midiin.h"
#include "convert/midiout.h"
#include "convert/outfile.h"
#include "convert/playrender.h"
#include "convert/readbytes.h"
#include "convert/vgm.h"
#include "convert/wavstream.h"
#include "editor/song/codec.h"
#include "game/gamedir.h"
#include "platform/host/cmdline.h"

namespace fs = std::filesystem;

// The defaults and limits in this text are kept a second time in the code: the defaults in options
// and editorvoices, the limits in main, voicelist and sourcelist. A change to one side needs the
// same change on the other.
static const cmdline_program CONVERT = {"vexitune-convert", "vexitune-convert [OPTIONS] SONG OUTPUT", R"(       vexitune-convert [OPTIONS] SONG... OUTDIR
       vexitune-convert [--force] --extract GAMEDIR OUTDIR
       vexitune-convert -h | --help | --version

Converts AGI sound files. The output's extension says what is written:
  .wav   the sound, 16-bit mono, as the device of --device plays it
  .vgm   the chip writes of the games' tone chip (SN76489), a VGM log
  .mid   a Standard MIDI File (type 1): a track per tone voice on channels
         1-3, the noise voice on channel 10; a tick of 1/60 s as the games
         count (--tick editor: 16 ms, as the editor plays)
  .snd   an AGI sound file made of a MIDI file (SONG a .mid, type 0 or 1):
         the notes of every channel but 10 spread over voices 1-3, the
         highest sounding in voice 1, the lowest in voice 3, the line
         between in voice 2 (each voice follows the nearest pitch; a
         channel's tracks are lines of their own); notes in the editor's
         own note table, those it cannot show moved by octaves a phrase at
         a time; a note struck again gets a tick of rest before it; a note
         never let go lasts to the end of its track; the loudest note at
         full level, no sounding note silent. Says on stderr the notes kept
         and dropped per voice
A SONG or OUTPUT named GAMEDIR/sound.NNN (NNN 000 to 255), where GAMEDIR
holds an AGI game, is the game's sound number NNN (a real file of that name
is itself). As an output it is of the .snd kind and takes a MIDI file,
imported as above, or a song, put in as it is: the sound is appended to the
game's last volume and its table of sounds replaced; nothing else of the
game changes, and a number that has a sound needs --force. A save the game
refuses (read-only, volumes missing or full, over 65,535 bytes) is said
with its reason and leaves the game as it was.
The tone chip, VGM and MIDI read each voice as the games do, from its
offset to its end mark FF FF; FM and speaker WAVs as the editor reads it.
Several songs, or a directory as OUTPUT, convert a batch into the
directory (created when missing): each SONG becomes OUTDIR/NAME.wav (or
the --format) after its file name. On a terminal a batch shows its progress.

  --device fm       (default) as the editor plays: the emulated FM chip
  --device speaker  as the editor plays on the PC speaker: one voice
  --device pcjr     as AGI games sounded on the PCjr/Tandy tone chip: all
                    four voices with the noise voice, in 1/60 s ticks, each
                    note's bytes sent to the chip as they are (a VGM is
                    always that chip)
  --voices LIST     the voices played, e.g. 1,3 (default all; 4 is the noise
                    voice, which only the tone chip, VGM and MIDI have);
                    for .snd the MIDI channels (1-16) or tracks (t1, t2...)
                    read as voices 1-3 by hand, e.g. 1,2,t4: each voice the
                    highest note of its channel or track
  --noise           for .snd: MIDI channel 10 (drums) as the noise voice
  --pitch editor|concert  for .snd: the divisors of the editor's note table
                    (default; the editor shows and plays the MIDI's notes)
                    or of concert pitch on the games' tone chip
  --no-normalize    for .snd: levels as velocity and channel volume give
                    them (2 dB steps; quiet notes may be silent)
  --tick game|editor  for .mid, .vgm and .snd: a tick of 1/60 s (default) or
                    of 16 ms
  --voice N         one voice (the speaker plays voice 1 unless told)
  --format EXT      wav, vgm, mid or snd: what a batch writes (default wav)
  --rate HZ         WAV sample rate, 8000-192000 (default 48000)
  --force           replace output files, or a game's sound, that exist
  --extract         write each sound of the AGI game in GAMEDIR as
                    OUTDIR/sound.NNN: version 2 (SNDDIR, VOL.n) and version 3
                    (PREFIXDIR, PREFIXVOL.n; packed sounds unpacked); bad
                    entries are reported and skipped
  -h, --help        this text
  --version         the program's version

Nothing is left behind when a conversion fails or is stopped by Ctrl+C,
SIGTERM or SIGHUP: each output appears whole or not at all, and outputs
already finished stay. A WAV over 4 GiB is refused before any work. A
song's own file is never written over, and two songs of a batch that would
write the same output stop the batch before it starts. Options that do not
apply to the output are a bad command line: --rate is for WAV only, --tick
not for WAV, --noise, --pitch and --no-normalize for .snd only, --device
for WAV (and pcjr for VGM). A MIDI file that cannot be read is said in one
line and the rest of a batch is done.

Exit status: 0 everything was written; 1 some song could not be converted
or some output not written (each said on stderr, the rest still done);
2 a bad command line, or an option that does not apply to the output
(nothing was done).
)"};

namespace {

// A batch's progress line is on the terminal: messages clear it first.
bool progressline = false;

// With a progress line showing, the carriage return and the erase sequence wipe it, so that the
// message does not start behind a song's name. The message ends its line, and the next progress
// line is drawn below it.
void say(const std::string& text)
{
    std::fprintf(stderr, "%svexitune-convert: %s\n", progressline ? "\r\033[K" : "", text.c_str());
}

enum class device { fm, speaker, pcjr };
// The order is that of the table in extension, which is indexed by these values; a new format goes
// in at the same place in both.
enum class format { wav, vgm, mid, snd };

// Filled by main and then passed as const to the conversions. The given flags tell an option named
// on the command line from its default, so that main can refuse --rate 48000 for a MIDI output
// though it changes nothing. The list of voices is kept as text because its meaning depends on the
// output format; main turns it into voices or into sources, not both.
struct options {
    device dev = device::fm;
    bool devgiven = false;
    std::string voicelist;  // as given; voices, or MIDI channels for .snd
    unsigned voices = 0;    // bit v - 1 for voice v; 0: the device's default
    std::vector<midisource> sources;  // MIDI channels or tracks read as voices 1-3
    bool noise = false;               // MIDI channel 10 as the noise voice
    bool concert = false;             // --pitch concert
    bool pitchgiven = false;
    bool normalize = true;            // not --no-normalize
    std::string tick;           // "game", "editor" or empty (the format's own)
    bool rategiven = false;
    format batchformat = format::wav;
    unsigned rate = 48000;
    bool force = false;
};

// Callers rely on this not returning: voicelist and sourcelist go on to use the item just refused.
// It is called before an output is begun, so a bad command line leaves nothing half done; troubles
// with a single song go through say or fail instead.
[[noreturn]] void usage(const std::string& message)
{
    cmdline_bad(CONVERT, message);
}

// Takes the extension with or without its dot, as the output path gives ".wav" and --format gives
// "wav". Case does not matter, and f is left as it was when the result is false.
bool formatof(std::string ext, format& f)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes of 128 and more.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".wav" || ext == "wav")
        f = format::wav;
    else if (ext == ".vgm" || ext == "vgm")
        f = format::vgm;
    else if (ext == ".mid" || ext == "mid" || ext == ".midi" || ext == "midi")
        f = format::mid;
    else if (ext == ".snd" || ext == "snd")
        f = format::snd;
    else
        return false;
    return true;
}

const char* extension(format f)
{
    static const char* const ext[] = {".wav", ".vgm", ".mid", ".snd"};
    return ext[static_cast<int>(f)];
}

// Turns a list into a mask: "1,3" gives bits 0 and 2, which is 5. A voice named twice sets its bit
// once, and order has no meaning here, unlike in sourcelist.
unsigned voicelist(const std::string& text)
{
    unsigned mask = 0;
    size_t at = 0;
    while (at < text.size()) {
        // Without a further comma find gives npos, and the minimum makes the item run to the end
        // of the text. The next start is then one past the end, which ends the loop before substr
        // could throw.
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        if (item.size() != 1 || item[0] < '1' || item[0] > '4')
            usage("voices are 1 to 4, e.g. --voices 1,3 (not " + text + ")");
        mask |= 1u << (item[0] - '1');
        at = comma + 1;
    }
    if (!mask)
        usage("--voices needs at least one voice");
    return mask;
}

// MIDI channels 1 to 16 or tracks t1, t2..., up to three, for voices 1 to 3
// in that order.
std::vector<midisource> sourcelist(const std::string& text)
{
    std::vector<midisource> sources;
    size_t at = 0;
    // The second condition makes at least one pass, so that an empty text reaches the check below
    // and is refused rather than giving an empty list.
    while (at < text.size() || sources.empty()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        const bool track = !item.empty() && item[0] == 't';
        // The bool counts as 0 or 1, so this drops the leading t of a track and nothing of a
        // channel.
        const std::string digits = item.substr(track);
        char* end;
        const long n = std::strtol(digits.c_str(), &end, 10);
        // The first character is tested because strtol itself would skip spaces and take a sign. A
        // number too large for long comes back as the largest long and fails the 65535 limit; the
        // size test refuses a fourth item.
        if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits[0])) || *end || n < 1 ||
            (!track && n > 16) || n > 65535 || sources.size() == 3)
            usage("a MIDI file's --voices are up to three channels 1 to 16 or tracks t1, t2..., e.g. --voices 1,2,t4 "
                  "(not " + text + ")");
        // Users count from 1, midisource from 0: "t4" becomes track 3 and "10" becomes channel 9.
        sources.push_back({track, static_cast<int>(n - 1)});
        at = comma + 1;
    }
    return sources;
}

// A MIDI file as a sound file's bytes; false after saying why.
bool importmidi(const options& o, const std::string& in, std::vector<uint8_t>& bytes)
{
    midiread how;
    how.sources = o.sources;
    how.noise = o.noise;
    // A pass of 16 ms makes 62.5 ticks a second, hence the floating-point division.
    how.tickhz = o.tick == "editor" ? 1000.0 / 16 : 60;
    how.concert = o.concert;
    how.normalize = o.normalize;
    song tune;
    midireport report;
    std::string why;
    if (!read_midi(in, how, tune, report, why)) {
        say(in + ": " + why);
        return false;
    }
    // An empty result is how serialize tells that the song does not fit the sound file.
    bytes = serialize(tune);
    if (bytes.empty()) {
        say(in + ": too long for an AGI sound file");
        return false;
    }
    std::string kept;
    // Builds one line such as "voice 1 kept 40 notes and dropped 2, voice 2 kept 31 and dropped
    // 0"; the word notes stands after the first count only. The fourth voice is reported only when
    // --noise had it read.
    for (int v = 0; v < (o.noise ? 4 : 3); v++)
        kept += std::string(v ? ", " : "") + (v < 3 ? "voice " + std::to_string(v + 1) : "the noise voice") + " kept " +
                std::to_string(report.kept[v]) + (v ? "" : " notes") + " and dropped " + std::to_string(report.dropped[v]);
    say(in + ": " + kept);
    if (report.tooshort)
        say(in + ": " + std::to_string(report.tooshort) + " notes shorter than half a tick left out");
    if (report.folded)
        say(in + ": " + std::to_string(report.folded) + " notes moved by octaves into the " +
            (o.concert ? "tone chip's" : "editor's") + " range");
    return true;
}

// The voices of the song that are not played become silent: attenuation
// 15, a note of velocity 1 in the MIDI file.
void mute(song& tune, unsigned played)
{
    // Notes are silenced in place and not removed, so their durations stay and the voice keeps its
    // length. Setting the low four bits gives full attenuation and leaves the upper four, so 0x93
    // becomes 0x9F.
    for (int v = 0; v < 4; v++)
        if (!(played >> v & 1))
            for (sndtyp& n : tune.voice[v])
                n.volume |= 0x0F;
}

// The voices the editor plays on the device: FM those chosen (all three
// by default), the speaker its one voice (voice 1 by default).
unsigned editorvoices(const options& o)
{
    // The 7 is voices 1 to 3, the bits 1, 2 and 4.
    if (o.dev == device::fm)
        return o.voices ? o.voices : 7;
    // Anding a mask with its negative leaves its lowest set bit: 6, voices 2 and 3, gives 2, voice
    // 2. main already refuses more than one voice for the speaker, so this holds the result to one
    // voice by itself.
    return o.voices ? o.voices & -o.voices : 1;
}

// The ticks until the last of the voices (bit v of played for voice v + 1)
// ends; a duration of 0 lasts a tick.
uint64_t songticks(const song& tune, unsigned played)
{
    // Voices start together, so the song lasts as long as its longest played voice and not their
    // sum. Durations of 0, 5 and 10 make 1 + 5 + 10 = 16 ticks.
    uint64_t longest = 0;
    for (int v = 0; v < 4; v++) {
        uint64_t ticks = 0;
        if (played >> v & 1)
            for (const sndtyp& n : tune.voice[v])
                ticks += std::max<uint16_t>(n.duration, 1);
        longest = std::max(longest, ticks);
    }
    return longest;
}

// The WAV file's size in bytes: 16-bit samples for the song's length (the
// editor's start-up is a few milliseconds inside its 16 ms passes) and a
// 44-byte header.
uint64_t wavbytes(const options& o, const song& tune)
{
    // Worked out in 64 bits so that a length over the WAV limit shows as such and does not wrap.
    // The voices and the tail must be those convert passes to the renderers, or the check made
    // with this size would not match the file.
    uint64_t ms;
    if (o.dev == device::pcjr) {
        ms = passstart(devices[DEVICE_TONECHIP], songticks(tune, o.voices ? o.voices : 15));
    } else {
        // One pass of 16 ms is added to the song, then the tail. For 1000 ticks that is 16000 + 16
        // + 500 = 16516 ms, at 48000 Hz 792768 samples, and so 1585580 bytes with the header.
        ms = songticks(tune, editorvoices(o)) * 16 + 16 + EDITOR_TAIL_MS;
    }
    return 44 + 2 * (ms * o.rate / 1000);
}

// Lets a caller report and give up in one statement; the result is false whatever the text.
bool fail(const std::string& text)
{
    say(text);
    return false;
}

// A song or a MIDI file into a game's sound: a MIDI file is imported, a
// song (a sound file, or another game's sound) goes in as it is. False
// after saying why; the game is then as it was.
bool intogame(const options& o, const std::string& in, const std::string& out, const gamesoundref& slot)
{
    std::error_code err;
    // The song may itself be a game's sound. It is refused only when both number and directory
    // match, so copying a sound to another number of the same game works. The directories are
    // compared as files, since two spellings can name one directory. This stands before the test
    // of --force, which does not lift it.
    const std::optional<gamesoundref> from = gamesoundat(in);
    if (from && from->number == slot.number && fs::equivalent(from->gamedir, slot.gamedir, err))
        return fail(out + ": is the song converted; it is not written over");
    // A table that cannot be read is the save's to report.
    if (!o.force && hassound(slot))
        return fail(out + ": exists (--force replaces it)");
    std::vector<uint8_t> bytes;
    std::string why;
    if (!readbytes(in, bytes, why))
        return fail(in + ": " + why);
    // The kind is told by the four bytes that open a MIDI file and not by the name, so a MIDI file
    // with another extension is still imported. importmidi then replaces bytes with the sound file
    // it makes.
    const bool midi = bytes.size() >= 4 && std::memcmp(bytes.data(), "MThd", 4) == 0;
    if (midi && !importmidi(o, in, bytes))
        return false;
    // The parse only tests that the bytes are a sound; what is saved below is the bytes as read,
    // not a song written anew.
    if (!midi && !parse(bytes))
        return fail(in + ": neither a MIDI file nor an AGI sound file");
    const soundsave put = savegamesound(slot.gamedir, slot.number, bytes, o.force);
    if (put != soundsave::done)
        return fail(out + ": " + gamesavewhy(put));
    return true;
}

// Converts one song; false after saying why on stderr.
bool convert(const options& o, const std::string& in, const std::string& out, format f)
{
    // A game's sound is no file of its own, so it must branch off before the checks and the
    // temporary file below, which work on a path.
    if (f == format::snd)
        if (const std::optional<gamesoundref> slot = gamesoundat(out))
            return intogame(o, in, out, *slot);
    std::error_code err;
    // Compares the files and not the names, so a link to the song is caught too, and --force does
    // not get past it. An output that does not exist yet counts as different.
    if (fs::equivalent(in, out, err))
        return fail(out + ": is the song converted; it is not written over");
    // The link itself is looked at, not its target, so a symbolic link that points nowhere still
    // counts as an existing output. This early test saves the work of a rendering; publish makes
    // the one that counts.
    if (!o.force && fs::symlink_status(out, err).type() != fs::file_type::not_found)
        return fail(out + ": exists (--force replaces it)");
    // The tone chip, VGM and MIDI read the song as the games do; FM and the
    // speaker as the editor plays it.
    const bool gameread = f != format::wav || o.dev == device::pcjr;
    std::optional<song> read;
    std::string why;
    std::vector<uint8_t> bytes;  // the song's file, or the sound file made of a MIDI file
    if (f == format::snd) {
        if (!importmidi(o, in, bytes))
            return false;
        // An empty song, so that the reference taken below is valid; for .snd the output is bytes
        // and the song is not used.
        read.emplace();
    } else if (!readbytes(in, bytes, why)) {
        return fail(in + ": " + why);
    } else if (!(read = gameread ? parsegame(bytes) : parse(bytes))) {
        return fail(in + ": not an AGI sound file");
    }
    song& tune = *read;
    // A WAV file counts its bytes in 32 bits.
    if (f == format::wav && wavbytes(o, tune) > UINT32_MAX) {
        // Undoes the sum of wavbytes: less the header, two bytes a sample, rate samples a second.
        // At 48000 Hz, 4 GiB is about 44739 s, shown as 12 h 25 min.
        const uint64_t seconds = (wavbytes(o, tune) - 44) / 2 / o.rate;
        char length[96];
        std::snprintf(length, sizeof length, "%llu h %02llu min of sound, %.1f GiB", (unsigned long long)(seconds / 3600),
                      (unsigned long long)(seconds / 60 % 60), double(wavbytes(o, tune)) / (1ull << 30));
        return fail(out + ": would hold " + length + "; a WAV file holds at most 4 GiB");
    }
    // From here on a return or an exception before publish succeeds removes the temporary file
    // through the destructor, so the branches below need no cleaning up.
    outfile file(out);
    if (!file.ok())
        return fail(out + ": " + std::strerror(errno));
    bool written = true;
    // Cleared so that a value left by an earlier call is not given as the reason below; a writer
    // that fails without setting errno then gets the general message.
    errno = 0;
    if (f == format::snd) {
        written = writebytes(file.temp(), bytes);
    } else if (f == format::mid) {
        // The MIDI writer takes no mask of voices, so those not played are silenced in the song
        // first. The VGM and WAV ways pass the mask on.
        mute(tune, o.voices ? o.voices : 15);
        written = write_midi(tune, o.tick == "editor" ? MIDI_EDITOR_TICK : MIDI_GAME_TICK, file.temp(), why);
    } else if (f == format::vgm) {
        written = writebytes(file.temp(), song_to_vgm(tune, o.voices ? o.voices : 15, o.tick == "editor"));
    } else if (o.dev == device::pcjr) {
        // No tail: the recording ends with the song, as wavbytes counts for this device.
        written = render_wav(file.temp(), gamesound(tune, o.voices ? o.voices : 15, o.rate), 0);
    } else {
        const sounddevice& d = devices[o.dev == device::fm ? DEVICE_FM : DEVICE_SPEAKER];
        // The song is moved from here and must not be used afterwards; its size was checked above
        // for that reason too.
        written = render_wav(file.temp(), editorsound(std::move(tune), d, editorvoices(o), o.rate), EDITOR_TAIL_MS);
    }
    if (!written)
        return fail(out + ": " + (errno ? std::strerror(errno) : "cannot be written"));
    // Without --force this can still fail with EEXIST, when a file of that name appeared during
    // the rendering; that file is kept.
    if (!file.publish(o.force))
        return fail(out + ": " + (errno == EEXIST ? "exists (--force replaces it)" : std::strerror(errno)));
    return true;
}

// "[3/10] name" over itself on the terminal.
void progress(size_t done, size_t total, const std::string& name)
{
    // No newline is written, so the next call or message starts on the same line and wipes it.
    std::fprintf(stderr, "\r\033[K[%zu/%zu] %s", done, total, name.c_str());
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv)
{
    options o;
    bool extract = false;
    bool formatgiven = false;
    std::vector<std::string> paths;
    // True marks the options that take a value, the ones whose value the loop below reads.
    const std::vector<cmdline_option> known = {
        {"--device", true}, {"--voices", true}, {"--voice", true},         {"--tick", true},
        {"--noise", false}, {"--pitch", true},  {"--no-normalize", false}, {"--format", true},
        {"--rate", true},   {"--force", false}, {"--extract", false}};
    // Options may come in any order, so the loop mostly stores them, and whether they suit the
    // output is tested after it, once the format is known. An option given twice keeps its last
    // value; --voices and --voice share one field, so the later of the two counts.
    for (const cmdline_arg& given : cmdline_parse(CONVERT, known, argc, argv)) {
        const std::string& arg = given.option;
        const std::string& value = given.value;
        if (arg.empty()) {
            paths.push_back(value);
        } else if (arg == "--device") {
            o.devgiven = true;
            if (value == "fm")
                o.dev = device::fm;
            else if (value == "speaker")
                o.dev = device::speaker;
            else if (value == "pcjr")
                o.dev = device::pcjr;
            else
                usage("unknown device " + value + " (fm, speaker or pcjr)");
        } else if (arg == "--voices" || arg == "--voice") {
            o.voicelist = value;
        } else if (arg == "--tick") {
            o.tick = value;
            if (o.tick != "game" && o.tick != "editor")
                usage("--tick is game (1/60 s) or editor (16 ms), not " + o.tick);
        } else if (arg == "--noise") {
            o.noise = true;
        } else if (arg == "--pitch") {
            if (value != "editor" && value != "concert")
                usage("--pitch is editor (the editor's note table) or concert, not " + value);
            o.concert = value == "concert";
            o.pitchgiven = true;
        } else if (arg == "--no-normalize") {
            o.normalize = false;
        } else if (arg == "--format") {
            if (!formatof(value, o.batchformat))
                usage("unknown format " + value + " (wav, vgm, mid or snd)");
            formatgiven = true;
        } else if (arg == "--rate") {
            char* end;
            const unsigned long hz = std::strtoul(value.c_str(), &end, 10);
            // Text after the number leaves end short of the terminator and is refused; an empty
            // value gives 0 and fails the lower limit.
            if (*end || hz < 8000 || hz > 192000)
                usage("--rate takes 8000 to 192000 (not " + value + ")");
            o.rate = static_cast<unsigned>(hz);
            o.rategiven = true;
        } else if (arg == "--force") {
            o.force = true;
        } else if (arg == "--extract") {
            extract = true;
        }
    }
    // Must come before the first temporary file is made, or a signal would leave that file behind.
    remove_partial_on_signals();
    if (extract) {
        if (paths.size() != 2)
            usage("--extract takes GAMEDIR OUTDIR");
        return extract_game(paths[0], paths[1], o.force);
    }
    if (paths.size() < 2)
        usage("expected SONG OUTPUT, or SONG... OUTDIR");

    std::error_code err;
    const std::string target = paths.back();
    paths.pop_back();
    // One song is a batch too when the output is a directory or ends in a slash, even if that
    // directory is still to be made. Its format then comes from --format and not from an
    // extension.
    const bool batch = paths.size() > 1 || fs::is_directory(target, err) || target.back() == '/';
    // A game's sound is a sound file's kind of output, whatever its name.
    const bool intoagame = gamesoundat(target).has_value();
    if (intoagame && paths.size() > 1)
        usage(target + " is a game's sound: it takes one song");
    // The starting value stands only for a batch; for a single output file formatof replaces it or
    // the program ends.
    format single = intoagame ? format::snd : o.batchformat;
    if (!batch && !intoagame && !formatof(fs::path(target).extension().string(), single))
        usage("unknown output type " + target + " (.wav, .vgm, .mid or .snd)");
    const format f = batch ? o.batchformat : single;
    if (o.devgiven && f != format::wav && !(f == format::vgm && o.dev == device::pcjr))
        usage("--device chooses how a WAV file sounds; VGM is always the tone chip (pcjr) and MIDI has none");
    if (o.rategiven && f != format::wav)
        usage("--rate is a WAV file's sample rate");
    if (!o.tick.empty() && f == format::wav)
        usage("--tick is for VGM, MIDI and a MIDI file read as a sound file; a WAV plays as its device does");
    if (o.noise && f != format::snd)
        usage("--noise reads a MIDI file's channel 10 into a sound file (.snd)");
    // normalize starts as true and only --no-normalize clears it, so false serves as its given
    // flag.
    if ((o.pitchgiven || !o.normalize) && f != format::snd)
        usage("--pitch and --no-normalize are for a MIDI file read into a sound file (.snd)");
    if (!o.voicelist.empty()) {
        if (f == format::snd)
            o.sources = sourcelist(o.voicelist);
        else
            o.voices = voicelist(o.voicelist);
    }
    if (formatgiven && !batch)
        usage("--format is for a batch; a single output takes its type from its extension");
    if (o.voices & 8 && f == format::wav && o.dev != device::pcjr)
        usage("the editor plays voices 1 to 3; voice 4, the noise voice, needs --device pcjr");
    // Clearing the lowest set bit leaves something only if two or more were set: 5 & 4 is 4 and
    // refused, 2 & 1 is 0 and accepted. No choice at all, 0, passes and becomes voice 1 in
    // editorvoices.
    if (o.dev == device::speaker && f == format::wav && (o.voices & (o.voices - 1)))
        usage("the speaker plays one voice (--voice N)");

    std::vector<std::string> outs;
    std::map<std::string, std::string> whose;  // output name: the song writing it
    for (const std::string& in : paths) {
        // The song's whole file name is kept and the extension added: tunes/a.snd becomes
        // a.snd.wav. Songs a.snd and a.mid thus do not collide, while x/a.snd and y/a.snd do and
        // are refused below, before the directory is created.
        const std::string name = fs::path(in).filename().string() + extension(f);
        outs.push_back(batch ? (fs::path(target) / name).string() : target);
        if (batch && !whose.emplace(name, in).second)
            usage(whose[name] + " and " + in + " would both write " + outs.back());
    }

    if (batch) {
        // Creating a directory that exists is no error, and whether one is there afterwards
        // decides. The test has its own error code so that the reason the creation failed is still
        // in err for the message.
        fs::create_directory(target, err);
        std::error_code isdir;
        if (!fs::is_directory(target, isdir)) {
            say(target + ": " + (err ? err.message() : "not a directory"));
            return 1;
        }
    }

    progressline = batch && isatty(STDERR_FILENO);
    int status = 0;
    // A song that fails sets the status and the loop goes on, so one bad file does not cost the
    // rest of the batch.
    for (size_t k = 0; k < paths.size(); k++) {
        const std::string& in = paths[k];
        const std::string& out = outs[k];
        if (progressline)
            progress(k + 1, paths.size(), in);
        // Caught for one song at a time, so that one too large for memory ends alone and the next
        // starts with its memory given back.
        try {
            if (!convert(o, in, out, f))
                status = 1;
        } catch (const std::bad_alloc&) {
            // The output being written is gone with the unwinding.
            say(in + ": " + std::strerror(ENOMEM));
            status = 1;
        }
    }
    // Wipes the last progress line, which has no newline, so that the shell's prompt does not land
    // behind it.
    if (progressline)
        std::fputs("\r\033[K", stderr);
    return status;
}
