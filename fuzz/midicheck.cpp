// The MIDI reader and the import: the reader keeps within the file (one
// event per two bytes at most, channel messages only, each track in time
// order), and any song the import makes fits a sound file: whole records
// of the voice's own channel, no end mark in a duration, pitches of the
// editor's note table (or the chip's range in concert pitch).
#include <string>
#include <vector>

#include "convert/midiin.h"
#include "convert/smfread.h"
#include "editor/song/scales.h"
#include "entries.h"
#include "fuzzcheck.h"

namespace {

void checkreader(const std::vector<uint8_t>& file)
{
    smfsong song;
    std::string why;
    if (!parse_smf(file, song, why)) {
        require(!why.empty(), "a refused MIDI file without a reason");
        return;
    }
    // Each event needs at least two bytes, a delta time and one data byte under running status,
    // which bounds the count by half the file.
    require(song.events.size() + song.tempos.size() <= file.size() / 2, "more events than the file can hold");
    // Holds the latest pulse seen in each track, from 0; order is checked within a track, not
    // between tracks.
    std::vector<uint64_t> last(song.trackend.size());
    for (const smfevent& e : song.events) {
        require(e.status >= 0x80 && e.status < 0xF0, "an event that is no channel message");
        require(e.data1 < 0x80 && e.data2 < 0x80, "a data byte with its top bit set");
        // Has to come before the two checks below, which index by track.
        require(e.track < song.trackend.size(), "an event of no track");
        require(e.pulse >= last[e.track], "a track out of time order");
        require(e.pulse <= song.trackend[e.track], "an event after its track's end");
        last[e.track] = e.pulse;
    }
}

// Checks each voice's records by the channel bits in them, then the size of the whole song. Voices
// 1 to 3 are tones; the fourth is noise and skips the pitch checks.
void checksong(const song& tune, const midiread& how)
{
    size_t count = 0;
    for (int v = 0; v < 4; v++) {
        const std::string which = "voice " + std::to_string(v + 1) + ": ";
        count += tune.voice[v].size();
        for (const sndtyp& n : tune.voice[v]) {
            require(n.duration >= 1 && n.duration <= 0xFFFE, which + "a duration of " + std::to_string(n.duration));
            // The shift binds before the or: v = 1 gives 0x90 | 0x20 = 0xB0, and the noise voice
            // gives 0xF0.
            require((n.volume & 0xF0) == (0x90 | v << 5), which + "an attenuation byte of another channel");
            const int atten = n.volume & 0x0F;
            if (v == 3) {
                // The mask leaves the low three bits of the high byte free, so 0xE000 to 0xE700 in
                // steps of 0x100 pass.
                require((n.freq & 0xF8FF) == 0xE000, which + "no noise control");
                continue;
            }
            require((n.freq >> 8 & 0xF0) == (0x80 | v << 5), which + "a tone word of another channel");
            const uint16_t d = tonedivisor(n.freq);
            // A divisor of 0 marks a rest, which is held to the full attenuation of 15.
            if (d == 0) {
                require(atten == 15, which + "a rest that sounds");
            } else if (how.concert) {
                require(d <= 1023, which + "a divisor out of the chip's range");
            } else {
                // Goes from tone word to note id and back: the id's divisor has to match exactly,
                // not just be the nearest note, and the rebuilt word has to equal the whole
                // original, channel bits included.
                const int id = frtoid(n.freq);
                require(id != REST && divisor(id) == d, which + "a divisor the editor does not write");
                require(n.freq == idtofr(id, v + 1), which + "a tone word the editor does not write");
            }
        }
    }
    require(count <= 13104, "more notes than a sound file holds");
    // With the limit above, the file is at most 16 + 5 * 13104 = 65,536 bytes.
    require(serialize(tune).size() == 16 + 5 * count, "sound file bytes not of the song");
}

}  // namespace

// Checks the parser on the bytes in memory, then runs the import twice from a scratch file, with
// default settings and with hand-set ones. A refusal passes if it gives a reason.
void fuzz_readmidi(const uint8_t* data, size_t size)
{
    checkreader(std::vector<uint8_t>(data, data + size));
    const std::string path = scratchfile("readmidi", data, size);
    midiread arranged;
    midiread byhand;
    byhand.sources = {{true, 0}, {false, 1}, {true, 2}};
    byhand.noise = true;
    byhand.concert = true;
    byhand.normalize = false;
    // 62.5 ticks a second, one every 16 ms.
    byhand.tickhz = 1000.0 / 16;
    for (const midiread& how : {arranged, byhand}) {
        song tune;
        midireport report;
        std::string why;
        if (read_midi(path, how, tune, report, why))
            checksong(tune, how);
        else
            require(!why.empty(), "a refused MIDI file without a reason");
    }
    removescratch("readmidi");
}
