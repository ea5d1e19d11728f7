// The MIDI import: the reader on crafted files; what a musician hears of a
// piece (the arrangement over three voices, notes struck again, notes held
// to the end, levels, the editor's tune and octave folding); the real
// piano pieces; and the editor showing and playing an imported note.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "convert/midiin.h"
#include "convert/octavefold.h"
#include "convert/smfread.h"
#include "editor/song/scales.h"
#include "editorrun.h"
#include "graphics/font.h"
#include "midibytes.h"
#include "platform/headless/scripting.h"
#include "screenfix.h"
#include "soundlog.h"

namespace fs = std::filesystem;

namespace {

// At 30 pulses a quarter note and the default 120 a minute, a pulse is a
// game tick (1/60 s).
constexpr uint16_t TICKED = 30;

bytes on(uint32_t delta, int channel, int key, int velocity = 100)
{
    return midievent(delta, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)});
}

bytes off(uint32_t delta, int channel, int key)
{
    return midievent(delta, {uint8_t(0x80 | channel), uint8_t(key), 0});
}

struct imported {
    bool ok;
    ::song song;
    midireport report;
    std::string why;
};

imported import(const bytes& file, const midiread& how = midiread())
{
    const std::string path = scratchdir() + "/in.mid";
    writefile(path, file);
    imported r;
    r.ok = read_midi(path, how, r.song, r.report, r.why);
    return r;
}

// A voice read back: each record's ticks and MIDI key (by the editor's
// table, C3 its note 0; -1 for a rest or a silent note).
struct stretch {
    int64_t start, end;
    int key;
    int atten;
};

std::vector<stretch> stretches(const std::vector<sndtyp>& voice)
{
    std::vector<stretch> out;
    int64_t t = 0;
    for (const sndtyp& n : voice) {
        const int id = frtoid(n.freq), atten = n.volume & 0x0F;
        out.push_back({t, t + n.duration, id == REST || atten == 15 ? -1 : id + 48, atten});
        t += n.duration;
    }
    return out;
}

// The sounding notes only, as (ticks, key) pairs; rests give their ticks
// as key -1.
std::vector<std::pair<int64_t, int>> played(const std::vector<sndtyp>& voice)
{
    std::vector<std::pair<int64_t, int>> out;
    for (const stretch& s : stretches(voice))
        out.push_back({s.end - s.start, s.key});
    return out;
}

int keyat(const std::vector<stretch>& s, int64_t t)
{
    const auto it = std::upper_bound(s.begin(), s.end(), t, [](int64_t x, const stretch& st) { return x < st.end; });
    return it == s.end() || it->start > t ? -1 : it->key;
}

// The file's notes on the tick grid, as the test pairs them: a note-on
// with the next note-off of its key in its own track and channel; one
// never let go ends with its track.
struct midinote {
    int64_t start, end;
    int key, channel;
};

std::vector<midinote> notesin(const bytes& file)
{
    smfsong smf;
    std::string why;
    EXPECT_TRUE(parse_smf(file, smf, why)) << why;
    const tempomap time(smf);
    auto tick = [&](uint64_t pulse) { return int64_t(std::floor(time.seconds(pulse) * 60 + 0.5 + 1e-9)); };
    std::vector<smfevent> events = smf.events;
    std::stable_sort(events.begin(), events.end(), [](const smfevent& a, const smfevent& b) { return a.pulse < b.pulse; });
    std::map<std::tuple<int, uint32_t, int>, std::pair<uint64_t, uint32_t>> held;  // channel, track, key: from
    std::vector<midinote> notes;
    auto end = [&](const std::tuple<int, uint32_t, int>& id, uint64_t to) {
        const auto it = held.find(id);
        if (it == held.end())
            return;
        notes.push_back({tick(it->second.first), tick(to), std::get<2>(id), std::get<0>(id)});
        held.erase(it);
    };
    for (const smfevent& e : events) {
        const int ch = e.status & 0x0F, kind = e.status & 0xF0;
        if (kind == 0x80 || kind == 0x90) {
            end({ch, e.track, e.data1}, e.pulse);
            if (kind == 0x90 && e.data2 > 0)
                held[{ch, e.track, e.data1}] = {e.pulse, e.track};
        } else if (kind == 0xB0 && (e.data1 == 120 || e.data1 == 123)) {
            std::vector<std::tuple<int, uint32_t, int>> ids;
            for (const auto& h : held)
                if (std::get<0>(h.first) == ch)
                    ids.push_back(h.first);
            for (const auto& id : ids)
                end(id, e.pulse);
        }
    }
    const uint64_t last = *std::max_element(smf.trackend.begin(), smf.trackend.end());
    while (!held.empty()) {
        const auto id = held.begin()->first;
        const uint64_t from = held.begin()->second.first, trackend = smf.trackend[std::get<1>(id)];
        end(id, trackend > from ? trackend : last);
    }
    std::vector<midinote> heard;
    for (const midinote& n : notes)
        if (n.end > n.start)
            heard.push_back(n);
    return heard;
}

// The arrangement of a piece (channel 10 left out) against its notes: at
// every tick away from a note's start or end, voice 1 plays the highest
// sounding pitch and voice 3 the lowest (in the octave folding leaves:
// the same pitch name), a note sounding alone is in some voice, and with
// nothing sounding every voice rests. Every note is kept or dropped.
void expectarranged(const bytes& file, const std::string& name)
{
    SCOPED_TRACE(name);
    const imported r = import(file);
    ASSERT_TRUE(r.ok) << r.why;
    std::vector<midinote> notes;
    for (const midinote& n : notesin(file))
        if (n.channel != 9)
            notes.push_back(n);
    int kept = 0, dropped = 0;
    for (int v = 0; v < 3; v++) {
        kept += r.report.kept[v];
        dropped += r.report.dropped[v];
    }
    EXPECT_EQ(kept + dropped, int(notes.size()));
    std::map<int64_t, int> edges;  // ticks at which notes start or end
    int64_t last = 0;
    for (const midinote& n : notes) {
        edges[n.start]++;
        edges[n.end]++;
        last = std::max(last, n.end);
    }
    std::array<std::vector<stretch>, 3> voice;
    for (int v = 0; v < 3; v++)
        voice[v] = stretches(r.song.voice[v]);
    int checked = 0, wrong = 0;
    for (int64_t t = 0; t < last; t++) {
        if (edges.count(t - 1) || edges.count(t) || edges.count(t + 1))
            continue;
        std::set<int> sounding;
        for (const midinote& n : notes)
            if (n.start <= t && t < n.end)
                sounding.insert(n.key);
        const int k1 = keyat(voice[0], t), k2 = keyat(voice[1], t), k3 = keyat(voice[2], t);
        bool right;
        if (sounding.empty())
            right = k1 < 0 && k2 < 0 && k3 < 0;
        else if (sounding.size() == 1)
            right = (k1 >= 0 && k1 % 12 == *sounding.begin() % 12) || (k2 >= 0 && k2 % 12 == *sounding.begin() % 12) ||
                    (k3 >= 0 && k3 % 12 == *sounding.begin() % 12);
        else
            right = k1 >= 0 && k3 >= 0 && k1 % 12 == *sounding.rbegin() % 12 && k3 % 12 == *sounding.begin() % 12;
        checked++;
        if (!right && wrong++ < 5)
            ADD_FAILURE() << "tick " << t << ": voices play " << k1 << " " << k2 << " " << k3 << ", sounding "
                          << *sounding.begin() << " to " << (sounding.empty() ? 0 : *sounding.rbegin());
    }
    EXPECT_EQ(wrong, 0) << "of " << checked << " ticks";
    EXPECT_GT(checked, 0);
}

TEST(MidiRead, ReadsWhatStandardMidiFilesHold)
{
    const bytes latetempo = midifile(
        1, TICKED,
        {{on(0, 0, 69), midievent(30, {64, 100}),                  // running status: a note-on of E4
          midievent(0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7}),            // sysex
          off(30, 0, 69), midievent(0, {64, 0})},                  // running status after a sysex's end
         {midievent(30, {0xFF, 0x58, 0x04, 3, 2, 24, 8}),          // time signature and tempo in a later track
          midievent(0, {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40})}});   // 1 s a quarter from pulse 30
    // A chunk of no bytes, one of another kind, and bytes after an end mark.
    bytes chunks = midifile(1, TICKED, {{on(0, 1, 60), off(10, 1, 60)}});
    const bytes empty = {'M', 'T', 'r', 'k', 0, 0, 0, 0, 'X', 'F', 'I', 'H', 0, 0, 0, 2, 1, 2};
    chunks.insert(chunks.begin() + 14, empty.begin(), empty.end());
    const bytes trailing = {0x00, 0x91, 0x40, 0x40};
    chunks.insert(chunks.end(), trailing.begin(), trailing.end());
    chunks[14 + empty.size() + 7] += 4;
    // A chunk longer than the file, cut inside an event.
    bytes overlong = midifile(0, TICKED, {{on(0, 2, 62), off(5, 2, 62)}});
    overlong.resize(overlong.size() - 4);
    overlong.insert(overlong.end(), {0x10, 0x92});
    overlong[18] = overlong[19] = overlong[20] = overlong[21] = 0xFF;
    // Running status after a meta event is no event: the track ends there.
    const bytes nostatus = midifile(0, TICKED, {{on(0, 0, 60), midievent(4, {0xFF, 0x01, 0x00}), midievent(4, {60, 0})}});

    struct readcase {
        std::string name;
        bytes file;
        std::vector<std::array<uint32_t, 5>> events;  // pulse, track, status, data 1, data 2
        std::vector<uint64_t> trackend;
        double lastseconds;  // at the end of the longest track
    };
    const readcase cases[] = {
        {"tempo in a later track", latetempo,
         {{0, 0, 0x90, 69, 100}, {30, 0, 0x90, 64, 100}, {60, 0, 0x80, 69, 0}, {60, 0, 0x80, 64, 0}}, {60, 30}, 1.5},
        {"chunks", chunks, {{0, 1, 0x91, 60, 100}, {10, 1, 0x81, 60, 0}}, {0, 10}, 10 / 60.0},
        {"over-long chunk", overlong, {{0, 0, 0x92, 62, 100}, {5, 0, 0x82, 62, 0}}, {5}, 5 / 60.0},
        {"running status without a status", nostatus, {{0, 0, 0x90, 60, 100}}, {4}, 4 / 60.0},
    };
    for (const readcase& c : cases) {
        smfsong song;
        std::string why;
        ASSERT_TRUE(parse_smf(c.file, song, why)) << c.name << ": " << why;
        std::vector<std::array<uint32_t, 5>> got;
        for (const smfevent& e : song.events)
            got.push_back({uint32_t(e.pulse), e.track, e.status, e.data1, e.data2});
        EXPECT_EQ(got, c.events) << c.name;
        EXPECT_EQ(song.trackend, c.trackend) << c.name;
        EXPECT_NEAR(tempomap(song).seconds(*std::max_element(song.trackend.begin(), song.trackend.end())),
                    c.lastseconds, 1e-9)
            << c.name;
    }

    // Timed in SMPTE frames: 25 a second of 40 pulses.
    smfsong song;
    std::string why;
    ASSERT_TRUE(parse_smf(midifile(0, 0xE728, {{on(0, 0, 60), off(500, 0, 60)}}), song, why)) << why;
    EXPECT_DOUBLE_EQ(tempomap(song).seconds(500), 0.5);
}

TEST(MidiRead, RefusesWhatIsNoMidiFileWithItsReason)
{
    const bytes good = midifile(0, TICKED, {{on(0, 0, 60), off(10, 0, 60)}});
    auto with = [&](size_t at, uint8_t value) {
        bytes b = good;
        b[at] = value;
        return b;
    };
    const struct {
        std::string name;
        bytes file;
        std::string why;
    } cases[] = {
        {"empty", {}, "not a MIDI file"},
        {"a sound file", {8, 0, 10, 0, 12, 0, 14, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "not a MIDI file"},
        {"header cut", bytes(good.begin(), good.begin() + 12), "a MIDI file whose header is cut short"},
        {"header of 5 bytes", with(7, 5), "a MIDI file whose header is cut short"},
        {"type 2", with(9, 2), "a MIDI file of type 2 (separate patterns); types 0 and 1 are read"},
        {"type 7", with(9, 7), "a MIDI file of unknown type 7"},
        {"no pulses", with(13, 0), "a MIDI file of 0 pulses a quarter note"},
        {"SMPTE of 26 frames", with(12, 0xE6), "a MIDI file with a bad SMPTE timing"},
    };
    for (const auto& c : cases) {
        smfsong song;
        std::string why;
        EXPECT_FALSE(parse_smf(c.file, song, why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}

// The findings on the import before it was rebuilt, each as a small file.
TEST(MidiImport, TempoOrTimeSignatureInALaterTrackStillGivesTheNotes)
{
    const bytes file = midifile(1, TICKED,
                                {{on(0, 0, 69), on(30, 0, 64), off(30, 0, 69), off(0, 0, 64)},
                                 {midievent(30, {0xFF, 0x58, 0x04, 3, 2, 24, 8}),
                                  midievent(0, {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40})}});
    const imported r = import(file);
    ASSERT_TRUE(r.ok) << r.why;
    // A4 for 0.5 s and then 1 s at the slower tempo; E4 under it from 0.5 s.
    using p = std::vector<std::pair<int64_t, int>>;
    EXPECT_EQ(played(r.song.voice[0]), (p{{90, 69}}));
    EXPECT_EQ(played(r.song.voice[1]), p{});
    EXPECT_EQ(played(r.song.voice[2]), (p{{30, -1}, {60, 64}}));
}

TEST(MidiImport, NoteHeldAtTheEndLastsToTheEndOfItsTrack)
{
    // Never let go: A4 ends with its track at 120 ticks, E5 in the longer
    // track with the song at 240.
    const bytes file = midifile(1, TICKED,
                                {{on(0, 0, 69), midievent(120, {0xB0, 7, 127})},
                                 {on(0, 1, 76), midievent(240, {0xFF, 0x01, 0x00})}});
    const imported r = import(file);
    ASSERT_TRUE(r.ok) << r.why;
    using p = std::vector<std::pair<int64_t, int>>;
    EXPECT_EQ(played(r.song.voice[0]), (p{{240, 76}}));
    EXPECT_EQ(played(r.song.voice[2]), (p{{120, 69}}));
}

TEST(MidiImport, NoteStruckAgainIsHeardAnew)
{
    using p = std::vector<std::pair<int64_t, int>>;
    const struct {
        std::string name;
        std::vector<bytes> events;
        p expected;
    } cases[] = {
        // The tick of rest comes out of the note before...
        {"after a long note", {on(0, 0, 69), off(30, 0, 69), on(0, 0, 69), off(30, 0, 69)}, {{29, 69}, {1, -1}, {30, 69}}},
        // ... or out of the new one when the note before lasts a tick.
        {"after a tick", {on(0, 0, 69), off(1, 0, 69), on(0, 0, 69), off(30, 0, 69)}, {{1, 69}, {1, -1}, {29, 69}}},
        // Struck again while still held: a new note all the same.
        {"while held", {on(0, 0, 69), on(20, 0, 69), off(20, 0, 69)}, {{19, 69}, {1, -1}, {20, 69}}},
        // Another pitch needs no rest.
        {"another pitch", {on(0, 0, 69), off(30, 0, 69), on(0, 0, 71), off(30, 0, 71)}, {{30, 69}, {30, 71}}},
    };
    for (const auto& c : cases) {
        const imported r = import(midifile(0, TICKED, {c.events}));
        ASSERT_TRUE(r.ok) << c.name << ": " << r.why;
        EXPECT_EQ(played(r.song.voice[0]), c.expected) << c.name;
    }
}

TEST(MidiImport, LevelsPutTheLoudestNoteAtFullAndNoneSilent)
{
    const struct {
        std::string name;
        std::vector<bytes> events;
        std::vector<int> normalized, raw;  // attenuation of each note
    } cases[] = {
        {"velocity 10 alone", {on(0, 0, 69, 10), off(30, 0, 69)}, {0}, {15}},
        {"velocity 10 after 127", {on(0, 0, 69, 127), off(30, 0, 69), on(0, 0, 71, 10), off(30, 0, 71)}, {0, 14}, {0, 15}},
        {"velocity 64 and 32", {on(0, 0, 69, 64), off(30, 0, 69), on(0, 0, 71, 32), off(30, 0, 71)}, {0, 6}, {6, 12}},
        // A channel at volume 0 is not heard in the MIDI either.
        {"channel volume 0", {on(0, 0, 69, 64), off(30, 0, 69), midievent(0, {0xB0, 7, 0}), on(0, 0, 71), off(30, 0, 71)},
         {0, 15}, {6, 15}},
    };
    for (const auto& c : cases) {
        for (const bool normalize : {true, false}) {
            midiread how;
            how.normalize = normalize;
            const imported r = import(midifile(0, TICKED, {c.events}), how);
            ASSERT_TRUE(r.ok) << c.name << ": " << r.why;
            std::vector<int> atten;
            for (const sndtyp& n : r.song.voice[0])
                atten.push_back(n.volume & 0x0F);
            EXPECT_EQ(atten, normalize ? c.normalized : c.raw) << c.name << (normalize ? "" : ", raw");
        }
    }
}

TEST(MidiImport, NotesAreWrittenInTheEditorsTuneOrInConcertPitch)
{
    // key and bend (in 1/8192 of the 2-semitone range): the tone word
    // written by default (what the editor writes for the note typed) and
    // the divisor of concert pitch.
    const struct {
        int key, bend;
        int id;
        uint16_t concert;
    } cases[] = {
        {69, 0, 21, 254},     // A4: the editor's A of octave 1
        {48, 0, 0, 855},      // C3: its lowest note
        {107, 0, 59, 28},     // B7: its highest
        {69, 1638, 21, 248},  // A4 and 40 cents: still the editor's A
        {69, 2458, 22, 246},  // A4 and 60 cents: its A#
    };
    for (const auto& c : cases) {
        const int bend = 8192 + c.bend;
        const bytes file = midifile(0, TICKED, {{midievent(0, {0xE0, uint8_t(bend & 0x7F), uint8_t(bend >> 7)}),
                                                 on(0, 0, c.key), off(30, 0, c.key)}});
        const imported editor = import(file);
        ASSERT_TRUE(editor.ok) << editor.why;
        ASSERT_EQ(editor.song.voice[0].size(), 1u);
        EXPECT_EQ(editor.song.voice[0][0].freq, idtofr(c.id, 1)) << c.key;
        midiread how;
        how.concert = true;
        const imported concert = import(file, how);
        ASSERT_TRUE(concert.ok) << concert.why;
        ASSERT_EQ(concert.song.voice[0].size(), 1u);
        EXPECT_EQ(tonedivisor(concert.song.voice[0][0].freq), c.concert) << c.key;
    }
}

TEST(MidiImport, PhrasesMoveByOctavesAsAWhole)
{
    const double lo = 48, hi = 107;  // the editor's range
    const struct {
        std::vector<double> pitches;
        std::vector<int> shifts;
    } cases[] = {
        {{60, 72, 107}, {0, 0, 0}},
        {{43, 45, 47, 48, 50}, {12, 12, 12, 12, 12}},  // not 55 57 59 48 50: no step turned round
        {{110, 100, 96}, {-12, -12, -12}},
        {{36, 40, 100, 98}, {12, 12, 0, 0}},  // wider than the range: as few runs as fit
        {{24, 108}, {24, -12}},               // each alone as the last resort
    };
    for (const auto& c : cases)
        EXPECT_EQ(fold_phrase(c.pitches, lo, hi), c.shifts) << c.pitches.front();

    // In a song: the bass line (voice 3) that dips below C3 moves up
    // whole, each step as it was; the note after a rest stays.
    const bytes file = midifile(0, TICKED,
                                {{on(0, 0, 72), on(0, 0, 50), off(10, 0, 50), on(0, 0, 48), off(10, 0, 48),
                                  on(0, 0, 47), off(10, 0, 47), on(0, 0, 45), off(10, 0, 45), off(0, 0, 72),
                                  on(10, 0, 52), off(10, 0, 52)}});
    const imported r = import(file);
    ASSERT_TRUE(r.ok) << r.why;
    using p = std::vector<std::pair<int64_t, int>>;
    EXPECT_EQ(played(r.song.voice[0]), (p{{40, 72}}));
    EXPECT_EQ(played(r.song.voice[2]), (p{{10, 62}, {10, 60}, {10, 59}, {10, 57}, {10, -1}, {10, 52}}));
    EXPECT_EQ(r.report.folded, 4);
}

// A three-part fugue on one channel: the subject in the middle, the answer
// above it a bar later, the bass a bar after that; every line whole.
bytes fugue()
{
    const int subject[] = {0, 2, 4, 5, 7, 5, 4, 2};  // steps of a bar of eighths
    std::vector<std::pair<int, int>> notes;          // start (in eighths), key
    for (int bar = 0; bar < 5; bar++)
        for (int k = 0; k < 8; k++) {
            notes.push_back({bar * 8 + k, 60 + subject[(k + bar) % 8]});  // alto from bar 1
            if (bar >= 1)
                notes.push_back({bar * 8 + k, 72 + subject[k]});           // soprano from bar 2
            if (bar >= 2 && k % 2 == 0)
                notes.push_back({bar * 8 + k, 43 + subject[k / 2]});       // bass in quarters from bar 3
        }
    std::vector<std::tuple<int, bool, int>> events;  // tick, on, key
    for (const auto& n : notes) {
        const int length = n.second < 50 ? 2 : 1;
        events.push_back({n.first * 15 + length * 15, false, n.second});
        events.push_back({n.first * 15, true, n.second});
    }
    std::sort(events.begin(), events.end());
    std::vector<bytes> track;
    int t = 0;
    for (const auto& e : events) {
        track.push_back(std::get<1>(e) ? on(uint32_t(std::get<0>(e) - t), 0, std::get<2>(e))
                                       : off(uint32_t(std::get<0>(e) - t), 0, std::get<2>(e)));
        t = std::get<0>(e);
    }
    return midifile(0, TICKED, {track});
}

// Both hands on channel 1 in two tracks: the left hand holds C4 while the
// right hand strikes and lets go of the same key.
bytes twohands()
{
    std::vector<bytes> right = {on(0, 0, 76), off(20, 0, 76), on(0, 0, 75), off(20, 0, 75), on(0, 0, 60),
                                off(20, 0, 60), on(0, 0, 72), off(60, 0, 72)};
    std::vector<bytes> left = {on(0, 0, 45), off(20, 0, 45), on(0, 0, 60), off(100, 0, 60)};
    return midifile(1, TICKED, {right, left});
}

// A rag: the left hand (channel 2) a low bass on the beat and a chord of
// three between, the right hand (channel 1) a syncopated melody over it.
bytes rag()
{
    std::vector<std::tuple<int, bool, int, int>> events;  // tick, on, channel, key
    auto note = [&](int start, int length, int channel, int key) {
        events.push_back({start + length, false, channel, key});
        events.push_back({start, true, channel, key});
    };
    const int melody[] = {79, 81, 79, 76, 79, 84, 83, 81};
    for (int bar = 0; bar < 4; bar++) {
        const int t = bar * 120, root = bar % 2 ? 43 : 36;
        note(t, 30, 1, root);
        note(t + 60, 30, 1, root + 7);
        for (const int chord : {0, 60})
            for (const int key : {55, 60, 64})
                note(t + 30 + chord, 30, 1, key + (bar % 2 ? 2 : 0));
        note(t, 15, 0, melody[(2 * bar) % 8]);
        note(t + 15, 30, 0, melody[(2 * bar + 1) % 8]);  // across the beat
        note(t + 45, 15, 0, melody[(2 * bar + 2) % 8]);
        note(t + 60, 60, 0, melody[(2 * bar + 3) % 8]);
    }
    std::sort(events.begin(), events.end());
    std::vector<bytes> track;
    int t = 0;
    for (const auto& e : events) {
        const uint32_t delta = uint32_t(std::get<0>(e) - t);
        track.push_back(std::get<1>(e) ? on(delta, std::get<2>(e), std::get<3>(e)) : off(delta, std::get<2>(e), std::get<3>(e)));
        t = std::get<0>(e);
    }
    return midifile(0, TICKED, {track});
}

TEST(MidiImport, ThreeVoicesTakeTheTopTheBassAndTheLineBetween)
{
    expectarranged(fugue(), "fugue");
    expectarranged(twohands(), "two hands on one channel");
    expectarranged(rag(), "rag");

    // The fugue's three lines come out whole, each in its own voice once
    // all have entered: the soprano in voice 1, the alto in 2, the bass in 3.
    const imported f = import(fugue());
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.report.dropped, (std::array<int, 4>{0, 0, 0, 0}));
    std::array<std::vector<int>, 3> lines;
    for (int v = 0; v < 3; v++)
        for (const stretch& s : stretches(f.song.voice[v]))
            if (s.start >= 16 * 15 && s.key >= 0)
                lines[v].push_back(s.key);
    EXPECT_EQ(lines[0], (std::vector<int>{72, 74, 76, 77, 79, 77, 76, 74, 72, 74, 76, 77, 79, 77, 76, 74, 72, 74, 76, 77,
                                          79, 77, 76, 74}));
    EXPECT_EQ(lines[1], (std::vector<int>{64, 65, 67, 65, 64, 62, 60, 62, 65, 67, 65, 64, 62, 60, 62, 64, 67, 65, 64, 62,
                                          60, 62, 64, 65}));
    EXPECT_EQ(lines[2], (std::vector<int>{55, 57, 59, 60, 55, 57, 59, 60, 55, 57, 59, 60}));

    // The left hand's C4 is not ended by the right hand's: every note of
    // both hands is kept.
    const imported h = import(twohands());
    ASSERT_TRUE(h.ok);
    EXPECT_EQ(h.report.kept[0] + h.report.kept[1] + h.report.kept[2], 6);
    EXPECT_EQ(h.report.dropped, (std::array<int, 4>{0, 0, 0, 0}));

    // The rag's melody is all in voice 1 and its bass all in voice 3; of
    // the chords only what fits between is kept.
    const imported g = import(rag());
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.report.kept[0], 16);
    EXPECT_EQ(g.report.dropped[0], 0);
    EXPECT_EQ(g.report.dropped[2], 0);
    EXPECT_GT(g.report.dropped[1], 0);
}

TEST(MidiImport, RealPiecesKeepTheirTopLineAndBass)
{
    const std::string dir = std::string(CORPUS_DIR) + "/midi";
    int pieces = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".mid")
            continue;
        pieces++;
        const bytes file = readfile(entry.path().string());
        expectarranged(file, entry.path().filename().string());
        const imported r = import(file);
        ASSERT_TRUE(r.ok) << r.why;
        // Every voice has its line; most notes are kept.
        int kept = 0, total = 0;
        for (int v = 0; v < 3; v++) {
            EXPECT_GT(r.report.kept[v], 0) << entry.path().filename() << " voice " << v + 1;
            kept += r.report.kept[v];
            total += r.report.kept[v] + r.report.dropped[v];
        }
        EXPECT_GT(kept, total / 2) << entry.path().filename();
        std::printf("%s: kept %d %d %d, dropped %d %d %d\n", entry.path().filename().c_str(), r.report.kept[0],
                    r.report.kept[1], r.report.kept[2], r.report.dropped[0], r.report.dropped[1], r.report.dropped[2]);
    }
    EXPECT_EQ(pieces, 5);
}

// An A4 imported shows in the editor's panel as its A of octave 1 (id 21),
// and playing it on the FM chip gives the editor's own A: frequency number
// 577 in block 4.
TEST(MidiImport, ImportedA4IsTheEditorsA4)
{
    const imported r = import(midifile(0, TICKED, {{on(0, 0, 69, 127), off(30, 0, 69)}}));
    ASSERT_TRUE(r.ok) << r.why;
    ASSERT_TRUE(loadart(BUILD_DIR));
    boot({r.song.voice[0], r.song.voice[1], r.song.voice[2]});
    EXPECT_TRUE(showsonly(57, 59, 74, 66, 12, [] { writeheb(72, 60, "21", 12); }));
    EXPECT_TRUE(showsonly(57, 68, 74, 75, 12, [] { writexy(59, 69, "A", 12); }));
    EXPECT_TRUE(showsonly(57, 77, 74, 84, 12, [] { writeheb(72, 78, "1", 12); }));
    const size_t before = headless_log_lines().size();
    run("key enter\nwait 1000\n");
    const std::vector<std::string> log(headless_log_lines().begin() + long(before), headless_log_lines().end());
    const std::vector<std::string> sound = soundevents(log);
    const auto at = std::find(sound.begin(), sound.end(), "a0=41");
    ASSERT_NE(at, sound.end());
    ASSERT_NE(at + 1, sound.end());
    EXPECT_EQ(*(at + 1), "b0=32");
}

}  // namespace
