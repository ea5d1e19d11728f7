#include "convert/midiin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

#include "convert/arrange.h"
#include "convert/midiout.h"
#include "convert/octavefold.h"
#include "convert/readbytes.h"
#include "convert/smfread.h"
#include "editor/song/scales.h"
#include "platform/machine/tonechip.h"

namespace {

constexpr int DRUMS = 9;           // channel 10
constexpr int MOST_NOTES = 13104;  // what 16-bit voice offsets can hold
constexpr int LONGEST = 0xFFFE;    // a duration of FF FF would read as the end mark
// The editor's note 0 (C of its octave 0) is MIDI's C3: its A of octave 1
// is A4.
constexpr int EDITOR_C0 = 48;

struct midinote {
    uint64_t from, to;  // pulses
    uint32_t track;
    uint8_t channel, key, velocity, volume;
    double pitch;  // key and bend
};

// A channel's controllers while its events are played.
struct channelstate {
    int bend = 0;      // -8192 to 8191
    double range = 2;  // bend range in semitones
    int rpn = 0x3FFF;  // the registered parameter that data entry sets
    int volume = 127;
};

void control(channelstate& c, uint8_t number, uint8_t value)
{
    switch (number) {
    case 7: c.volume = value; break;
    case 101: c.rpn = (c.rpn & 0x7F) | value << 7; break;
    case 100: c.rpn = (c.rpn & 0x3F80) | value; break;
    case 6:
        if (c.rpn == 0)
            c.range = value + std::fmod(c.range, 1.0);
        break;
    case 38:
        if (c.rpn == 0)
            c.range = std::floor(c.range) + value / 100.0;
        break;
    case 121: c.bend = 0; c.volume = 127; c.rpn = 0x3FFF; break;
    }
}

// The file's notes, a note-on paired with the next note-off of its key in
// its own track and channel (a key struck again ends the note before). A
// note never let go lasts to the end of its track.
std::vector<midinote> notesof(const smfsong& song)
{
    std::vector<uint32_t> order(song.events.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return song.events[a].pulse < song.events[b].pulse; });
    std::array<channelstate, 16> channels;
    std::map<uint64_t, uint32_t> held;  // channel, track and key: the note
    std::vector<midinote> notes;
    auto release = [&](std::map<uint64_t, uint32_t>::iterator it, uint64_t pulse) {
        notes[it->second].to = pulse;
        return held.erase(it);
    };
    for (uint32_t k : order) {
        const smfevent& e = song.events[k];
        const int ch = e.status & 0x0F, kind = e.status & 0xF0;
        channelstate& c = channels[size_t(ch)];
        if (kind == 0x80 || kind == 0x90) {
            const uint64_t id = uint64_t(ch) << 40 | uint64_t(e.track) << 8 | e.data1;
            const auto it = held.find(id);
            if (it != held.end())
                release(it, e.pulse);
            if (kind == 0x90 && e.data2 > 0) {
                held[id] = uint32_t(notes.size());
                notes.push_back({e.pulse, e.pulse, e.track, uint8_t(ch), e.data1, e.data2, uint8_t(c.volume),
                                 e.data1 + c.range * c.bend / 8192.0});
            }
        } else if (kind == 0xE0) {
            c.bend = (e.data1 | e.data2 << 7) - 8192;
        } else if (kind == 0xB0 && (e.data1 == 120 || e.data1 == 123)) {
            for (auto it = held.lower_bound(uint64_t(ch) << 40); it != held.end() && it->first >> 40 == uint64_t(ch);)
                it = release(it, e.pulse);
        } else if (kind == 0xB0) {
            control(c, e.data1, e.data2);
        }
    }
    if (notes.empty())
        return notes;
    const uint64_t songend = *std::max_element(song.trackend.begin(), song.trackend.end());
    for (const auto& h : held) {
        midinote& n = notes[h.second];
        n.to = song.trackend[n.track] > n.from ? song.trackend[n.track] : songend;
    }
    return notes;
}

// How far below full level a note is, in 2 dB steps of attenuation: its
// velocity and channel volume are each heard as their square. A channel
// at volume 0 is not heard at all.
double belowfull(const midinote& n)
{
    if (n.volume == 0)
        return std::numeric_limits<double>::infinity();
    return -20 * std::log10(n.velocity / 127.0) - 20 * std::log10(n.volume / 127.0);
}

// What a voice plays over a stretch of time.
struct sounding {
    int64_t start, end;
    bool struck;
    uint16_t word;  // the tone word, or the noise control
    double db;      // below full level (belowfull)
};

// The pitches of the notes of a tone voice, phrase by phrase (notes
// without a rest between them) moved into range by octaves.
void pitches(std::vector<sounding>& line, const std::vector<piece>& pieces, const std::vector<const midinote*>& of,
             int voice, bool concert, int& folded)
{
    // The tone chip sounds divisors 1 to 1023.
    const double chiplow = 69 + 12 * std::log2(TONE_CLOCK / (32 * 1023.5) / 440) + 1e-9;
    const double chiphigh = 69 + 12 * std::log2(TONE_CLOCK / 16.0 / 440) - 1e-9;
    for (size_t begin = 0, end; begin < pieces.size(); begin = end) {
        for (end = begin + 1; end < pieces.size() && pieces[end].start == pieces[end - 1].end;)
            end++;
        std::vector<double> p;
        for (size_t k = begin; k < end; k++)
            p.push_back(concert ? of[pieces[k].note]->pitch : std::round(of[pieces[k].note]->pitch));
        const std::vector<int> shift =
            concert ? fold_phrase(p, chiplow, chiphigh) : fold_phrase(p, EDITOR_C0, EDITOR_C0 + 59);
        for (size_t k = begin; k < end; k++) {
            const double moved = p[k - begin] + shift[k - begin];
            folded += shift[k - begin] != 0;
            uint16_t word;
            if (concert) {
                const uint16_t d = pitch_to_divisor(moved);
                word = uint16_t((0x80 | voice << 5 | (d & 0x0F)) << 8 | d >> 4);
            } else {
                word = idtofr(std::clamp(int(moved) - EDITOR_C0, 0, REST - 1), voice + 1);
            }
            line[k].word = word;
        }
    }
}

// A note struck again right after the same tone is heard anew: a tick of
// rest before it, taken from the note before (or from it, when the note
// before lasts one tick).
void restrike(std::vector<sounding>& line)
{
    for (size_t k = 1; k < line.size(); k++) {
        sounding &a = line[k - 1], &b = line[k];
        if (!b.struck || a.end != b.start || a.word != b.word)
            continue;
        if (a.end - a.start >= 2)
            a.end--;
        else if (b.end - b.start >= 2)
            b.start++;
    }
}

// The records of a voice (0 to 3): a rest before each note that does not
// follow the one before, none after the last.
std::vector<sndtyp> records(const std::vector<sounding>& line, int voice, const std::vector<int>& atten)
{
    std::vector<sndtyp> out;
    auto add = [&](int64_t ticks, uint16_t word, int a) {
        const uint8_t volume = uint8_t(0x90 | voice << 5 | a);
        for (; ticks > 0; ticks -= LONGEST)
            out.push_back({uint16_t(std::min<int64_t>(ticks, LONGEST)), word, volume});
    };
    const uint16_t rest = voice == 3 ? 0xE000 : uint16_t((0x80 | voice << 5) << 8);
    int64_t t = 0;
    for (size_t k = 0; k < line.size(); k++) {
        add(line[k].start - t, rest, 15);
        add(line[k].end - line[k].start, line[k].word, atten[k]);
        t = line[k].end;
    }
    return out;
}

// The records a voice takes, without making them.
int64_t recordcount(const std::vector<sounding>& line)
{
    int64_t count = 0, t = 0;
    for (const sounding& s : line) {
        count += (s.start - t + LONGEST - 1) / LONGEST + (s.end - s.start + LONGEST - 1) / LONGEST;
        t = s.end;
    }
    return count;
}

}  // namespace

uint16_t pitch_to_divisor(double semitones)
{
    const double hz = 440 * std::pow(2.0, (semitones - 69) / 12);
    return uint16_t(std::clamp<long>(std::lround(TONE_CLOCK / (32 * hz)), 1, 1023));
}

uint8_t drum_to_noise(int key)
{
    uint8_t best = 0;
    for (uint8_t control = 1; control < 8; control++)
        if (std::abs(noise_to_drum(control) - key) < std::abs(noise_to_drum(best) - key))
            best = control;
    return best;
}

bool read_midi(const std::string& path, const midiread& how, song& tune, midireport& report, std::string& why)
{
    report = midireport();
    std::vector<uint8_t> file;
    smfsong smf;
    if (!readbytes(path, file, why) || !parse_smf(file, smf, why))
        return false;
    file = std::vector<uint8_t>();
    const std::vector<midinote> notes = notesof(smf);
    const tempomap time(smf);
    auto tick = [&](uint64_t pulse) {
        // Halves round up, also when the seconds come a hair short of one;
        // a song too long for any sound file stays countable.
        return int64_t(std::floor(std::min(time.seconds(pulse) * how.tickhz + 0.5 + 1e-9, 1e15)));
    };

    // The notes of each group: the tone voices' (one group for the
    // arrangement, or one per voice chosen by hand), then the drums'.
    struct group {
        int voice;  // the first voice it fills
        int voices;
        std::vector<const midinote*> of;
        std::vector<heardnote> heard;
    };
    std::vector<group> groups;
    if (how.sources.empty()) {
        groups.push_back({0, 3, {}, {}});
        for (const midinote& n : notes)
            if (n.channel != DRUMS)
                groups.back().of.push_back(&n);
    } else {
        for (size_t v = 0; v < how.sources.size(); v++) {
            const midisource& s = how.sources[v];
            groups.push_back({int(v), 1, {}, {}});
            for (const midinote& n : notes)
                if (s.track ? n.track == uint32_t(s.number) && n.channel != DRUMS : n.channel == s.number)
                    groups.back().of.push_back(&n);
        }
    }
    if (how.noise) {
        groups.push_back({3, 1, {}, {}});
        for (const midinote& n : notes)
            if (n.channel == DRUMS)
                groups.back().of.push_back(&n);
    }
    size_t total = 0;
    for (group& g : groups) {
        total += g.of.size();
        std::vector<const midinote*> heard;
        for (const midinote* n : g.of) {
            const int64_t start = tick(n->from), end = tick(n->to);
            if (start < end) {
                heard.push_back(n);
                g.heard.push_back({start, end, g.voice == 3 ? double(n->key) : n->pitch});
            } else {
                report.tooshort++;
            }
        }
        g.of = heard;
    }
    if (total == 0) {
        why = how.sources.empty() ? "no notes" : "no notes on the chosen channels or tracks";
        return false;
    }

    std::array<std::vector<sounding>, 4> lines;
    for (const group& g : groups) {
        const arrangement a = arrange(g.heard, g.voices);
        for (int k = 0; k < g.voices; k++) {
            const int v = g.voice + k;
            report.kept[size_t(v)] = a.kept[size_t(k)];
            report.dropped[size_t(v)] = a.dropped[size_t(k)];
            std::vector<sounding>& line = lines[size_t(v)];
            for (const piece& p : a.voice[size_t(k)]) {
                const midinote& n = *g.of[p.note];
                line.push_back({p.start, p.end, p.struck, uint16_t((0xE0 | drum_to_noise(n.key)) << 8), belowfull(n)});
            }
            if (v < 3)
                pitches(line, a.voice[size_t(k)], g.of, v, how.concert, report.folded);
            restrike(line);
        }
    }

    int64_t count = 0;
    double loudest = std::numeric_limits<double>::infinity();
    for (const auto& line : lines) {
        count += recordcount(line);
        for (const sounding& s : line)
            loudest = std::min(loudest, s.db);
    }
    if (count > MOST_NOTES) {
        why = "makes " + std::to_string(count) + " notes; an AGI sound file holds at most " + std::to_string(MOST_NOTES);
        return false;
    }
    for (int v = 0; v < 4; v++) {
        std::vector<int> atten;
        for (const sounding& s : lines[size_t(v)]) {
            if (std::isinf(s.db))
                atten.push_back(15);
            else if (how.normalize)
                atten.push_back(std::clamp(int(std::lround(s.db - loudest)), 0, 14));
            else
                atten.push_back(std::clamp(int(std::lround(s.db)), 0, 15));
        }
        tune.voice[size_t(v)] = records(lines[size_t(v)], v, atten);
    }
    return true;
}
