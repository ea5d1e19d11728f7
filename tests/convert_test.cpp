// vexitune-convert end to end: the tool is run on songs the tests write (or
// the real ones), and what it writes is read back through libsndfile and
// the MIDI reader: pitch and timing measured in the audio, the noise voice, the MIDI
// tracks, the extraction of a made-up game, and bad input.
#include "editor/song/codec.h"
#include "convert/midiout.h"
#include "convert/smfread.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "game/gamedir.h"
#include "midibytes.h"
#include "lzwpack.h"
#include "pitch.h"
#include "testfiles.h"

#include <gtest/gtest.h>
#include <gme/gme.h>
#include <sndfile.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr unsigned RATE = 48000;
const std::string TOOL = std::string(BUILD_DIR) + "/vexitune-convert";

using voices = std::array<std::vector<sndtyp>, 4>;

// An AGI sound file of four voices, laid out as the editor writes one.
bytes songfile(const voices& v)
{
    bytes out(8);
    for (int k = 0; k < 4; k++) {
        const size_t at = out.size();
        out[2 * k] = uint8_t(at & 0xFF);
        out[2 * k + 1] = uint8_t(at >> 8);
        for (const sndtyp& n : v[k])
            out.insert(out.end(), {uint8_t(n.duration), uint8_t(n.duration >> 8), uint8_t(n.freq),
                                   uint8_t(n.freq >> 8), n.volume});
        out.insert(out.end(), {0xFF, 0xFF});
    }
    return out;
}

// A song of one voice (0 to 3; 3 the noise voice).
voices only(int index, std::vector<sndtyp> notes)
{
    voices v;
    v[index] = std::move(notes);
    return v;
}

// A tone note of voice v (1 to 3) with a raw divisor and attenuation.
sndtyp tone(int v, uint16_t divisor, uint16_t ticks, int atten = 0)
{
    const uint16_t word = uint16_t(256 * (0x80 + 32 * (v - 1) + divisor % 16) + divisor / 16);
    return {ticks, word, uint8_t(0x90 + 32 * (v - 1) + atten)};
}

// A noise note: control bit 2 white (else periodic), bits 1-0 the rate.
sndtyp noise(uint8_t control, uint16_t ticks, int atten = 0)
{
    return {ticks, uint16_t((0xE0 | control) << 8), uint8_t(0xF0 | atten)};
}

struct run {
    int status;
    std::string err;
};

// Runs the tool with the arguments (shell words) from the directory dir.
run convert(const std::string& dir, const std::string& args)
{
    const std::string err = dir + "/stderr.txt";
    const int raw = std::system(("cd '" + dir + "' && '" + TOOL + "' " + args + " 2> '" + err + "'").c_str());
    const bytes text = readfile(err);
    fs::remove(err);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(text.begin(), text.end())};
}

std::vector<int16_t> readwav(const std::string& path, unsigned expectrate = RATE)
{
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        throw std::runtime_error("cannot read " + path);
    std::vector<int16_t> s(size_t(info.frames));
    s.resize(size_t(sf_read_short(f, s.data(), info.frames)));
    sf_close(f);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(unsigned(info.samplerate), expectrate);
    return s;
}

// The WAV the tool makes of a song, with the given options.
std::vector<int16_t> render(const voices& v, const std::string& options)
{
    const std::string dir = scratchdir();
    writefile(dir + "/song.snd", songfile(v));
    const run r = convert(dir, options + " song.snd out.wav");
    EXPECT_EQ(r.status, 0) << r.err;
    return readwav(dir + "/out.wav");
}

std::vector<int16_t> slice(const std::vector<int16_t>& s, double from, double to)
{
    return std::vector<int16_t>(s.begin() + long(from * RATE), s.begin() + long(to * RATE));
}

double chiphz(uint16_t divisor)
{
    return 3579545.0 / (32.0 * divisor);
}

// The largest correlation of the signal with itself shifted by 20 to
// maxlag samples, relative to its power: near 1 for a repeating wave. (The
// fastest noise holds each value for 7 samples; shorter shifts see that.)
double selfsimilarity(const std::vector<int16_t>& s, size_t maxlag)
{
    double power = 0;
    for (int16_t x : s)
        power += double(x) * x;
    double best = 0;
    for (size_t lag = 20; lag <= maxlag; lag++) {
        double sum = 0;
        for (size_t i = 0; i + lag < s.size(); i++)
            sum += double(s[i]) * s[i + lag];
        best = std::max(best, sum / power);
    }
    return best;
}

double rms(const std::vector<int16_t>& s)
{
    double sum = 0;
    for (int16_t x : s)
        sum += double(x) * x;
    return std::sqrt(sum / double(s.size()));
}

TEST(Convert, ToneChipPitchFollowsTheDivisor)
{
    // Each tone voice of the chip, from the lowest divisor to the highest.
    const struct {
        int voice;
        uint16_t divisor;
    } cases[] = {{1, 1023}, {2, 254}, {3, 32}};
    for (const auto& c : cases) {
        voices v;
        v[c.voice - 1] = {tone(c.voice, c.divisor, 120)};
        const double hz = crossingrate(slice(render(v, "--device pcjr"), 0.5, 1.5), RATE);
        EXPECT_NEAR(hz, chiphz(c.divisor), chiphz(c.divisor) / 1000) << "divisor " << c.divisor;
    }
}

TEST(Convert, EditorDevicesPlayTheChosenVoice)
{
    // Voice 1 the A of octave 1, voice 2 the A of octave 0, a second each.
    voices v;
    v[0] = {{60, idtofr(21, 1), 0x90}};
    v[1] = {{60, idtofr(9, 2), 0xB0}};
    const double fmA1 = 577 * 49716.0 / (1 << 16);  // frequency number 577, block 4
    const struct {
        std::string options;
        double hz;
        double tolerance;
    } cases[] = {
        {"--device speaker", 391, 0.001},
        {"--device speaker --voice 2", 195, 0.001},
        {"--voices 1", fmA1, 0.01},
        {"--voices 2", fmA1 / 2, 0.01},
    };
    for (const auto& c : cases) {
        const std::vector<int16_t> s = slice(render(v, c.options), 0.3, 0.8);
        const bool square = c.options.find("speaker") != std::string::npos;
        const double hz = square ? crossingrate(s, RATE) : fundamental(s, RATE);
        EXPECT_NEAR(hz, c.hz, c.hz * c.tolerance) << c.options;
    }
}

TEST(Convert, ToneChipNoteOfSixtyTicksLastsOneSecond)
{
    // Half a second silent, the note, half a second silent: the note's
    // edges are the first and the last steps of the wave.
    voices v;
    v[0] = {tone(1, 32, 30, 15), tone(1, 32, 60), tone(1, 32, 30, 15)};
    const std::vector<int16_t> s = render(v, "--device pcjr");
    int biggest = 0;
    for (size_t i = 1; i < s.size(); i++)
        biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
    size_t first = 0, last = 0;
    for (size_t i = 1; i < s.size(); i++)
        if (std::abs(s[i] - s[i - 1]) > biggest / 4) {
            if (!first)
                first = i;
            last = i;
        }
    EXPECT_NEAR(double(first) / RATE, 0.5, 0.001);
    EXPECT_NEAR(double(last - first) / RATE, 1.0, 0.001);
    EXPECT_NEAR(double(s.size()) / RATE, 2.0, 0.001);
}

TEST(Convert, NoiseVoiceSoundsOnTheToneChipOnly)
{
    voices white, periodic;
    white[3] = {noise(0x04, 60)};
    periodic[3] = {noise(0x00, 60)};
    const std::vector<int16_t> w = slice(render(white, "--device pcjr"), 0.2, 0.7);
    const std::vector<int16_t> p = slice(render(periodic, "--device pcjr"), 0.2, 0.7);
    EXPECT_GT(rms(w), 1000);
    EXPECT_GT(rms(p), 1000);
    EXPECT_LT(selfsimilarity(w, 1000), 0.3);
    EXPECT_GT(selfsimilarity(p, 1000), 0.8);

    // The editor plays no noise voice: with or without it the FM render is
    // the same, and a song of noise alone is silent.
    voices tones = white;
    tones[0] = {{60, idtofr(21, 1), 0x90}};
    voices tonesonly = tones;
    tonesonly[3].clear();
    EXPECT_EQ(render(tones, ""), render(tonesonly, ""));
    const std::vector<int16_t> quiet = render(white, "");
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](int16_t x) { return x == 0; }));
}

TEST(Convert, NoiseFollowsVoiceThree)
{
    // Periodic noise at the rate of voice 3, which is silent itself: the
    // 15 steps of the noise register repeat at voice 3's frequency / 15.
    for (uint16_t divisor : {100, 50}) {
        voices v;
        v[2] = {tone(3, divisor, 60, 15)};
        v[3] = {noise(0x03, 60)};
        const double hz = fundamental(slice(render(v, "--device pcjr"), 0.2, 0.7), RATE);
        EXPECT_NEAR(hz, chiphz(divisor) / 15, chiphz(divisor) / 1500) << "divisor " << divisor;
    }
}

struct midinote {
    int channel, key, velocity, start, length;
    double pitch;  // key plus the pitch bend in force, in semitones
};

// The notes of each track of a MIDI file, in order.
std::vector<std::vector<midinote>> readmidi(const std::string& path, double* seconds)
{
    smfsong smf;
    std::string why;
    if (!parse_smf(readfile(path), smf, why))
        throw std::runtime_error("cannot read " + path + ": " + why);
    EXPECT_EQ(smf.format, 1);
    std::vector<std::vector<midinote>> tracks(smf.trackend.size());
    std::vector<double> bend(smf.trackend.size());
    for (const smfevent& e : smf.events) {
        std::vector<midinote>& notes = tracks[e.track];
        const int kind = e.status & 0xF0, channel = e.status & 0x0F, pulse = int(e.pulse);
        if (kind == 0xE0)
            bend[e.track] = ((e.data1 | e.data2 << 7) - 8192) / 4096.0;
        if (kind == 0x90 && e.data2 > 0)
            notes.push_back({channel, e.data1, e.data2, pulse, -1, e.data1 + bend[e.track]});
        if (kind == 0x80 || (kind == 0x90 && e.data2 == 0))
            for (midinote& n : notes)
                if (n.key == e.data1 && n.length < 0)
                    n.length = pulse - n.start;
    }
    *seconds = tempomap(smf).seconds(*std::max_element(smf.trackend.begin(), smf.trackend.end()));
    return tracks;
}

TEST(Convert, MidiHoldsTheVoicesNotesAndDurations)
{
    voices v;
    v[0] = {tone(1, 262, 32), tone(1, 0, 16, 15), tone(1, 131, 48, 4)};
    v[1] = {tone(2, 1023, 0), tone(2, 440, 100, 14)};
    v[2] = {};
    v[3] = {noise(0x04, 8), noise(0x01, 8, 15), noise(0x00, 8)};
    const std::string dir = scratchdir();
    writefile(dir + "/song.snd", songfile(v));
    const run r = convert(dir, "song.snd song.mid");
    ASSERT_EQ(r.status, 0) << r.err;
    double seconds = 0;
    const auto tracks = readmidi(dir + "/song.mid", &seconds);
    ASSERT_EQ(tracks.size(), 4u);

    // Rests (no tone) leave gaps, silent notes sound with velocity 1; a
    // duration of 0 lasts a tick.
    const std::vector<std::vector<std::pair<int, int>>> expected = {
        {{0, 32}, {48, 48}}, {{0, 1}, {1, 100}}, {}, {{0, 8}, {8, 8}, {16, 8}}};
    for (size_t t = 0; t < 4; t++) {
        ASSERT_EQ(tracks[t].size(), expected[t].size()) << "track " << t + 1;
        for (size_t k = 0; k < tracks[t].size(); k++) {
            const midinote& n = tracks[t][k];
            EXPECT_EQ(n.channel, t < 3 ? int(t) : 9) << "track " << t + 1;
            EXPECT_EQ(n.start, expected[t][k].first) << "track " << t + 1 << " note " << k;
            EXPECT_EQ(n.length, expected[t][k].second) << "track " << t + 1 << " note " << k;
        }
    }
    // Pitch from the tone chip's frequency, louder notes faster.
    const std::pair<const midinote*, uint16_t> pitched[] = {
        {&tracks[0][0], 262}, {&tracks[0][1], 131}, {&tracks[1][0], 1023}, {&tracks[1][1], 440}};
    for (const auto& p : pitched)
        EXPECT_NEAR(p.first->pitch, 69 + 12 * std::log2(chiphz(p.second) / 440), 0.001) << p.second;
    EXPECT_EQ(tracks[0][0].velocity, 127);
    EXPECT_GT(tracks[0][1].velocity, tracks[1][1].velocity);
    EXPECT_EQ(tracks[3][1].velocity, 1);
    // Each noise control its own drum.
    EXPECT_EQ(std::set<int>({tracks[3][0].key, tracks[3][1].key, tracks[3][2].key}).size(), 3u);
    // 101 ticks in voice 2: of 1/60 s as the games count, or of 16 ms as the
    // editor plays.
    EXPECT_NEAR(seconds, 101 / 60.0, 0.0005);
    ASSERT_EQ(convert(dir, "--tick editor song.snd editor.mid").status, 0);
    readmidi(dir + "/editor.mid", &seconds);
    EXPECT_NEAR(seconds, 101 * 0.016, 0.0005);
}

// Two tone channels, 1 and 3, and drums on channel 10, at 96 pulses a
// quarter note of 0.5 s: a pulse is 5/16 of a game tick.
bytes twochannels()
{
    const std::vector<bytes> first = {
        midievent(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}),  // 500,000 us a quarter
        midievent(0, {0x90, 69, 127}), midievent(0, {0x90, 64, 127}),  // a chord: A4 is on top
        midievent(100, {0x80, 69, 0}),                                  // E4 from tick 31.25
        midievent(100, {0x80, 64, 0}),                                  // a rest from 62.5
        midievent(100, {0x90, 69, 64}),                                 // 93.75, velocity 64: -6 dB
        midievent(100, {0x80, 69, 0}),                                  // the end at 125
    };
    const std::vector<bytes> second = {
        // A bend range of 12 semitones, channel volume 90 (-3 dB), half
        // the range up: C4 sounds as F#4.
        midievent(0, {0xB2, 101, 0}), midievent(0, {0xB2, 100, 0}), midievent(0, {0xB2, 6, 12}),
        midievent(0, {0xB2, 7, 90}), midievent(0, {0xE2, 0, 96}), midievent(0, {0x92, 60, 127}),
        midievent(0, {0x99, 38, 100}), midievent(32, {0x89, 38, 0}), midievent(0, {0x99, 38, 100}),
        midievent(32, {0x89, 38, 0}), midievent(0, {0x99, 38, 127}), midievent(32, {0x89, 38, 0}),
        // A0 with no bend, below the chip's range: two octaves up.
        midievent(96, {0x82, 60, 0}), midievent(0, {0xE2, 0, 64}), midievent(0, {0x92, 21, 127}),
        midievent(96, {0x82, 21, 0}),
    };
    return midifile(1, 96, {first, second});
}

sndtyp rest(int v, uint16_t ticks)
{
    return tone(v, 0, ticks, 15);
}

// A noise voice rest of the given ticks.
sndtyp noiserest(uint16_t ticks)
{
    return {ticks, 0xE000, 0xFF};
}

// Chosen by hand, in concert pitch and at the raw levels: each voice plays
// the highest note of its channel.
TEST(Convert, MidiChannelsBecomeTheExpectedSoundFile)
{
    // 3,579,545 / 32 / f: A4 254, E4 339, F#6 76, A2 1017. Times rounded
    // per event from the start: 31.25, 62.5, 93.75 and 125 ticks. The A0 of
    // channel 3 is below the chip: its phrase, the F#4 before it too, moves
    // up two octaves.
    const voices plain = {
        std::vector<sndtyp>{tone(1, 254, 31), tone(1, 339, 32), rest(1, 31), tone(1, 254, 31, 6)},
        std::vector<sndtyp>{tone(2, 76, 60, 3), tone(2, 1017, 30, 3)}, {}, {}};
    voices drums = plain;
    // Velocity 100: -2 dB. The snare struck again is heard anew, a tick of
    // rest before it.
    drums[3] = {noise(0x05, 9, 2), noiserest(1), noise(0x05, 9, 2), noiserest(1), noise(0x05, 10, 0)};
    voices third = {std::vector<sndtyp>{tone(1, 76, 60, 3), tone(1, 1017, 30, 3)}, {}, {}, {}};
    // At 16 ms a tick a pulse is 0.3255 ticks: 32.55, 65.1, 97.66, 130.2.
    const voices editor = {
        std::vector<sndtyp>{tone(1, 254, 33), tone(1, 339, 32), rest(1, 33), tone(1, 254, 32, 6)},
        std::vector<sndtyp>{tone(2, 76, 63, 3), tone(2, 1017, 31, 3)}, {}, {}};
    const std::string kept12 = "voice 1 kept 3 notes and dropped 0, voice 2 kept 2 and dropped 0, voice 3 kept 0 and dropped 0";
    const std::string folded = "vexitune-convert: song.mid: 2 notes moved by octaves into the tone chip's range\n";
    const struct {
        std::string args;
        voices song;
        std::string kept;
    } cases[] = {
        {"--voices 1,3", plain, kept12},
        {"--voices 1,3 --noise", drums, kept12 + ", the noise voice kept 3 and dropped 0"},
        {"--voices 3", third, "voice 1 kept 2 notes and dropped 0, voice 2 kept 0 and dropped 0, voice 3 kept 0 and dropped 0"},
        {"--voices 1,t2 --tick editor", editor, kept12},
    };
    for (const auto& c : cases) {
        const std::string dir = scratchdir();
        writefile(dir + "/song.mid", twochannels());
        const run r = convert(dir, "--pitch concert --no-normalize " + c.args + " song.mid song.snd");
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.err, "vexitune-convert: song.mid: " + c.kept + "\n" + folded) << c.args;
        EXPECT_EQ(readfile(dir + "/song.snd"), songfile(c.song)) << c.args;
    }

    // A note of 66,000 ticks (2,200 quarter notes of 30) takes two notes;
    // none lasts FF FF, the end mark.
    const std::string dir = scratchdir();
    writefile(dir + "/long.mid", midifile(0, 1, {{midievent(0, {0x90, 69, 127}), midievent(2200, {0x80, 69, 0})}}));
    ASSERT_EQ(convert(dir, "--pitch concert long.mid long.snd").status, 0);
    EXPECT_EQ(readfile(dir + "/long.snd"), songfile(only(0, {tone(1, 254, 65534), tone(1, 254, 466)})));
}

// The song as the import gives it back from its MIDI export: a note right
// after one of the same tone is struck anew, a tick of rest before it
// (taken from the note before, or from it when the one before lasts a tick).
voices restruck(const song& tune)
{
    voices out;
    for (int v = 0; v < 4; v++) {
        const auto sounds = [&](const sndtyp& n) {
            return v == 3 || (tonedivisor(n.freq) != 0 && divisor_to_midi(tonedivisor(n.freq)).note <= 127);
        };
        const sndtyp gap = v == 3 ? noiserest(1) : rest(v + 1, 1);
        for (sndtyp n : tune.voice[v]) {
            if (!out[v].empty() && sounds(out[v].back()) && sounds(n) && out[v].back().freq == n.freq) {
                if (out[v].back().duration >= 2) {
                    out[v].back().duration--;
                    out[v].push_back(gap);
                } else if (n.duration >= 2) {
                    out[v].push_back(gap);
                    n.duration--;
                }
            }
            out[v].push_back(n);
        }
    }
    return out;
}

TEST(Convert, MidiExportReadsBackAsTheSameSong)
{
    for (const auto& entry : fs::directory_iterator(SONGS_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".snd") == std::string::npos)
            continue;
        const std::optional<song> tune = parsegame(readfile(entry.path().string()));
        ASSERT_TRUE(tune) << name;
        for (const std::string tick : {"game", "editor"}) {
            const std::string dir = scratchdir();
            fs::copy_file(entry.path(), dir + "/song.snd");
            ASSERT_EQ(convert(dir, "--tick " + tick + " song.snd song.mid").status, 0) << name;
            const run r =
                convert(dir, "--tick " + tick + " --voices 1,2,3 --noise --pitch concert --no-normalize song.mid back.snd");
            EXPECT_EQ(r.status, 0) << name << ": " << r.err;
            EXPECT_EQ(readfile(dir + "/back.snd"), songfile(restruck(*tune))) << name << ", tick " << tick;
        }
    }
}

TEST(Convert, VgmIsTheToneChipStream)
{
    voices v;
    v[0] = {tone(1, 262, 60)};
    v[3] = {noise(0x05, 30)};
    const std::string dir = scratchdir();
    writefile(dir + "/song.snd", songfile(v));
    ASSERT_EQ(convert(dir, "song.snd song.vgm").status, 0);
    const bytes vgm = readfile(dir + "/song.vgm");
    ASSERT_GT(vgm.size(), 0x40u);
    EXPECT_EQ(std::string(vgm.begin(), vgm.begin() + 4), "Vgm ");
    auto u32 = [&](size_t at) { return uint32_t(vgm[at] | vgm[at + 1] << 8 | vgm[at + 2] << 16 | vgm[at + 3] << 24); };
    EXPECT_EQ(u32(0x04), vgm.size() - 4);
    EXPECT_EQ(u32(0x0C), 3579545u);
    EXPECT_EQ(u32(0x18), 44100u);  // one second of 60 ticks
    // The chip as it is: version 1.51, whose flags can say that divisor 0
    // counts as 1024 (bit 0); white noise fed back from bits 0 and 1 of a
    // 15-bit register; the commands right after the 64 bytes.
    EXPECT_EQ(u32(0x08), 0x151u);
    EXPECT_EQ(vgm[0x28] | vgm[0x29] << 8, 0x0003);
    EXPECT_EQ(vgm[0x2A], 15);
    EXPECT_EQ(vgm[0x2B], 0x01);
    EXPECT_EQ(u32(0x34) + 0x34, 0x40u);
    // The divisor 262 as latch and data bytes, the noise mode and rate.
    const bytes writes(vgm.begin() + 0x40, vgm.end());
    auto has = [&](std::initializer_list<uint8_t> seq) {
        return std::search(writes.begin(), writes.end(), seq.begin(), seq.end()) != writes.end();
    };
    EXPECT_TRUE(has({0x50, 0x86, 0x50, 0x10, 0x50, 0x90}));
    EXPECT_TRUE(has({0x50, 0xE5, 0x50, 0xF0}));
    EXPECT_EQ(vgm.back(), 0x66);
}

// The chip writes of a VGM file (the bytes after each 50 command) and its
// length in samples of 44,100 Hz.
bytes vgmwrites(const bytes& vgm, uint32_t* samples)
{
    *samples = uint32_t(vgm[0x18] | vgm[0x19] << 8 | vgm[0x1A] << 16 | vgm[0x1B] << 24);
    bytes writes;
    for (size_t at = 0x40; at < vgm.size() && vgm[at] != 0x66;)
        if (vgm[at] == 0x50) {
            writes.push_back(vgm[at + 1]);
            at += 2;
        } else {
            at += 3;  // a wait
        }
    return writes;
}

// The games send each record's bytes as they are and end a voice at its
// FF FF, whatever follows it or where the next voice starts.
TEST(Convert, ToneChipReadsTheSongAsTheGamesDo)
{
    voices foreign;
    foreign[1] = {tone(1, 262, 60)};  // voice 2, its bytes saying channel 1
    voices latchnoise;
    latchnoise[1] = {{60, 0xE964, 0xB2}};  // a real song's last voice-2 note
    bytes spare = songfile(only(0, {tone(1, 262, 60)}));
    // Five bytes after voice 1's end mark, the other voices moved along.
    spare.insert(spare.begin() + 15, {1, 2, 3, 4, 5});
    for (int k = 1; k < 4; k++)
        spare[2 * k] = uint8_t(spare[2 * k] + 5);
    bytes disorder = songfile(only(0, {tone(1, 262, 60)}));
    std::swap(disorder[2], disorder[6]);  // voice 2 starts at the noise voice, the noise at voice 2
    const struct {
        const char* name;
        bytes file;
        bytes writes;
    } cases[] = {
        {"foreign channel", songfile(foreign), {0x9F, 0xDF, 0xFF, 0x86, 0x10, 0x90, 0xBF, 0x9F, 0xBF, 0xDF, 0xFF}},
        {"a latch naming the noise", songfile(latchnoise), {0x9F, 0xDF, 0xFF, 0xE9, 0xB2, 0xBF, 0x9F, 0xBF, 0xDF, 0xFF}},
        {"spare bytes after FF FF", spare, {0xBF, 0xDF, 0xFF, 0x86, 0x10, 0x90, 0x9F, 0x9F, 0xBF, 0xDF, 0xFF}},
        {"offsets out of order", disorder, {0xBF, 0xDF, 0xFF, 0x86, 0x10, 0x90, 0x9F, 0x9F, 0xBF, 0xDF, 0xFF}},
    };
    for (const auto& c : cases) {
        const std::string dir = scratchdir();
        writefile(dir + "/song.snd", c.file);
        ASSERT_EQ(convert(dir, "song.snd song.vgm").status, 0) << c.name;
        uint32_t samples;
        EXPECT_EQ(vgmwrites(readfile(dir + "/song.vgm"), &samples), c.writes) << c.name;
        EXPECT_EQ(samples, 44100u) << c.name << ": one second";
        ASSERT_EQ(convert(dir, "--device pcjr song.snd song.wav").status, 0) << c.name;
        EXPECT_EQ(readwav(dir + "/song.wav").size(), RATE) << c.name;
    }
}

// What an independent player of VGM files (Game Music Emu) plays of one:
// the left channel of its first seconds at RATE, and the length it reads.
std::vector<int16_t> gmeplay(const bytes& vgm, double seconds, long* lengthms = nullptr)
{
    Music_Emu* emu = nullptr;
    EXPECT_EQ(gme_open_data(vgm.data(), long(vgm.size()), &emu, int(RATE)), nullptr);
    if (!emu)
        return {};
    gme_ignore_silence(emu, 1);
    EXPECT_EQ(gme_start_track(emu, 0), nullptr);
    std::vector<short> stereo(2 * size_t(seconds * RATE));
    EXPECT_EQ(gme_play(emu, int(stereo.size()), stereo.data()), nullptr);
    gme_info_t* info = nullptr;
    EXPECT_EQ(gme_track_info(emu, &info, 0), nullptr);
    if (lengthms && info)
        *lengthms = info->length;
    gme_free_info(info);
    gme_delete(emu);
    std::vector<int16_t> left;
    for (size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
    return left;
}

// Game Music Emu hears the stream at the pitch and length the tool's own
// rendering has. (Its version 0.6.3 plays divisor 0 as silence whatever the
// header's flags say, so the header alone is checked for that, above.)
TEST(Convert, VgmPlaysElsewhereAsTheToneChipRenders)
{
    const std::string dir = scratchdir();
    writefile(dir + "/song.snd", songfile(only(1, {tone(2, 254, 60), tone(2, 254, 60, 15)})));
    ASSERT_EQ(convert(dir, "song.snd song.vgm").status, 0);
    ASSERT_EQ(convert(dir, "--device pcjr song.snd song.wav").status, 0);
    long lengthms = 0;
    const std::vector<int16_t> theirs = gmeplay(readfile(dir + "/song.vgm"), 2, &lengthms);
    EXPECT_EQ(lengthms, 2000);
    const std::vector<int16_t> ours = readwav(dir + "/song.wav");
    EXPECT_EQ(ours.size(), 2 * RATE);
    EXPECT_NEAR(crossingrate(slice(theirs, 0.2, 0.8), RATE), crossingrate(slice(ours, 0.2, 0.8), RATE), 0.5);
    EXPECT_NEAR(crossingrate(slice(ours, 0.2, 0.8), RATE), chiphz(254), chiphz(254) / 1000);
}

// How well the signal repeats after about lag samples: the largest
// correlation of its first second with the second lag samples later, give
// or take 0.2 % (Game Music Emu's clock differs from the chip's by 0.02 %),
// relative to its power. Near 1 where it repeats.
double repeatsafter(const std::vector<int16_t>& s, size_t lag)
{
    double power = 0;
    for (size_t i = 0; i < RATE; i++)
        power += double(s[i]) * s[i];
    double best = -1;
    for (size_t l = lag - lag / 500; l <= lag + lag / 500 && l + RATE <= s.size(); l++) {
        double sum = 0;
        for (size_t i = 0; i < RATE; i++)
            sum += double(s[i]) * s[i + l];
        best = std::max(best, sum / power);
    }
    return best;
}

// The white noise repeats after 32,767 shifts, in the VGM as Game Music Emu
// plays it and in the tool's own rendering; not after 11,814, the period a
// wrong feedback gives.
TEST(Convert, WhiteNoiseRepeatsAfter32767Shifts)
{
    const std::string dir = scratchdir();
    writefile(dir + "/song.snd", songfile(only(3, {noise(0x04, 600)})));  // rate 0: 3,579,545 / 512 shifts a second
    ASSERT_EQ(convert(dir, "song.snd song.vgm").status, 0);
    ASSERT_EQ(convert(dir, "--device pcjr song.snd song.wav").status, 0);
    auto lag = [](double shifts) { return size_t(std::lround(shifts * 512 * RATE / 3579545.0)); };
    const struct {
        const char* name;
        std::vector<int16_t> sound;
    } cases[] = {
        {"Game Music Emu", gmeplay(readfile(dir + "/song.vgm"), 10)},
        {"the tool's WAV", readwav(dir + "/song.wav")},
    };
    for (const auto& c : cases) {
        const std::vector<int16_t> s = slice(c.sound, 0.1, 9.9);
        EXPECT_GT(rms(s), 1000) << c.name;
        EXPECT_GT(repeatsafter(s, lag(32767)), 0.8) << c.name;
        EXPECT_LT(repeatsafter(s, lag(11814)), 0.2) << c.name;
        EXPECT_LT(repeatsafter(s, lag(32767 / 2)), 0.2) << c.name;
    }
}

// A rest as games store it: bytes 00 00 xF, whose first byte, a data byte,
// goes to whichever register the chip has latched.
sndtyp gamerest(int v, uint16_t ticks)
{
    return {ticks, 0x0000, uint8_t(0x9F + 32 * (v - 1))};
}

// Tone voices whose rests follow loud notes: each rest's 00 goes to the
// register latched last, at one tick another voice's attenuation. Muted,
// they leave the noise voice alone, ending with it, in the WAV and in the
// VGM as Game Music Emu plays it.
TEST(Convert, MutedVoicesStaySilent)
{
    voices noisealone;
    noisealone[3] = {noise(0x04, 90, 2), noise(0x01, 30, 4)};
    voices song = noisealone;
    song[0] = {tone(1, 262, 30), gamerest(1, 150)};  // longer than the noise voice
    song[1] = {tone(2, 200, 30), gamerest(2, 30)};
    song[2] = {tone(3, 150, 20), gamerest(3, 40), tone(3, 120, 10), gamerest(3, 10)};
    const std::vector<int16_t> alone = render(noisealone, "--device pcjr");
    EXPECT_GT(rms(alone), 1000);
    const std::vector<int16_t> muted = render(song, "--device pcjr --voices 4");
    EXPECT_EQ(muted.size(), alone.size());
    size_t differ = 0;
    while (differ < muted.size() && differ < alone.size() && muted[differ] == alone[differ])
        differ++;
    EXPECT_EQ(differ, alone.size()) << "first difference at " << double(differ) / RATE << " s";

    const std::string dir = scratchdir();
    writefile(dir + "/alone.snd", songfile(noisealone));
    writefile(dir + "/song.snd", songfile(song));
    ASSERT_EQ(convert(dir, "alone.snd alone.vgm").status, 0);
    ASSERT_EQ(convert(dir, "--voices 4 song.snd muted.vgm").status, 0);
    const std::vector<int16_t> gmealone = gmeplay(readfile(dir + "/alone.vgm"), 2);
    EXPECT_GT(rms(gmealone), 1000);
    EXPECT_TRUE(gmeplay(readfile(dir + "/muted.vgm"), 2) == gmealone);
}

// The files of a directory tree, with their sizes, to see what a run wrote.
std::set<std::string> tree(const std::string& dir)
{
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        files.insert(e.path().string().substr(dir.size()) + (e.is_directory() ? "/" : ""));
    return files;
}

TEST(Convert, BadInputLeavesNoOutput)
{
    const bytes song = songfile(only(0, {tone(1, 262, 30)}));
    bytes notsound = song;
    notsound[0] = 9;
    // 45 notes of 65,534 ticks (65,535 is the end mark): over 13 hours,
    // past 4 GiB at 48 kHz.
    const bytes huge = songfile(only(0, std::vector<sndtyp>(45, tone(1, 262, 65534))));
    const struct {
        std::string name;
        bytes input;  // written as in.snd unless empty
        std::string args;
        int status;
    } cases[] = {
        {"not a sound file", notsound, "in.snd out.wav", 1},
        {"too short", bytes(song.begin(), song.begin() + 15), "in.snd out.wav", 1},
        {"missing", {}, "in.snd out.wav", 1},
        {"over 4 GiB (FM chip)", huge, "in.snd out.wav", 1},
        {"over 4 GiB (tone chip)", huge, "--device pcjr in.snd out.wav", 1},
        {"output is the input", song, "--force in.snd in.snd", 1},
        {"two songs, one output", song, "--force --format vgm in.snd ./in.snd out", 2},
        {"--device fm for VGM", song, "--device fm in.snd out.vgm", 2},
        {"a directory", {}, ". out.vgm", 1},
        {"unknown extension", song, "in.snd out.mp3", 2},
        {"unknown option", song, "--loud in.snd out.wav", 2},
        {"noise on the FM chip", song, "--voices 4 in.snd out.wav", 2},
        {"two voices on the speaker", song, "--device speaker --voices 1,2 in.snd out.wav", 2},
    };
    for (const auto& c : cases) {
        const std::string dir = scratchdir();
        if (!c.input.empty())
            writefile(dir + "/in.snd", c.input);
        const std::set<std::string> before = tree(dir);
        const run r = convert(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.status == 2 ? 2 : 1) << c.name << ": " << r.err;
        // Each failure names its file first, with the reason after a colon.
        if (c.status == 1) {
            EXPECT_EQ(r.err.rfind("vexitune-convert: ", 0), 0u) << c.name << ": " << r.err;
            EXPECT_NE(r.err.find(": ", 18), std::string::npos) << c.name << ": " << r.err;
        }
        EXPECT_EQ(tree(dir), before) << c.name;
        if (!c.input.empty()) {
            EXPECT_EQ(readfile(dir + "/in.snd"), c.input) << c.name;
        }
    }
    EXPECT_EQ(convert(scratchdir(), "nope.snd out.wav").err, "vexitune-convert: nope.snd: No such file or directory\n");
    const std::string big = scratchdir();
    writefile(big + "/in.snd", huge);
    EXPECT_EQ(convert(big, "in.snd out.wav").err,
              "vexitune-convert: out.wav: would hold 13 h 06 min of sound, 4.2 GiB; a WAV file holds at most 4 GiB\n");

    // An existing output is kept unless --force replaces it.
    const std::string dir = scratchdir();
    writefile(dir + "/in.snd", song);
    writefile(dir + "/out.wav", {1, 2, 3});
    const run kept = convert(dir, "in.snd out.wav");
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.err.find("exists"), std::string::npos) << kept.err;
    EXPECT_EQ(readfile(dir + "/out.wav"), (bytes{1, 2, 3}));
    EXPECT_EQ(convert(dir, "--force in.snd out.wav").status, 0);
    EXPECT_GT(readwav(dir + "/out.wav").size(), 0u);
    EXPECT_EQ(tree(dir), (std::set<std::string>{"/in.snd", "/out.wav"}));
}

TEST(Convert, BadMidiFilesLeaveNoOutput)
{
    const bytes good = twochannels();
    bytes type2 = good;
    type2[9] = 2;
    bytes smpte = good;
    smpte[12] = 0xE7;  // -25 frames a second
    smpte[13] = 0;
    const bytes drumsonly = midifile(0, 96, {{midievent(0, {0x99, 38, 100}), midievent(10, {0x89, 38, 0})}});
    const struct {
        std::string name;
        bytes input;  // written as in.mid unless empty
        std::string args;
        int status;
    } cases[] = {
        {"header cut", bytes(good.begin(), good.begin() + 12), "in.mid out.snd", 1},
        {"type 2", type2, "in.mid out.snd", 1},
        {"SMPTE time of 0 pulses a frame", smpte, "in.mid out.snd", 1},
        {"no tone notes", drumsonly, "in.mid out.snd", 1},
        {"not MIDI", songfile(only(0, {tone(1, 262, 30)})), "in.mid out.snd", 1},
        {"missing", {}, "in.mid out.snd", 1},
        {"channel 17", good, "--voices 1,17 in.mid out.snd", 2},
        {"four channels", good, "--voices 1,2,3,4 in.mid out.snd", 2},
        {"track 0", good, "--voices t0 in.mid out.snd", 2},
        {"--pitch for a WAV", good, "--pitch concert in.mid out.wav", 2},
        {"--no-normalize for MIDI", good, "--no-normalize in.snd out.mid", 2},
        {"unknown pitch", good, "--pitch sharp in.mid out.snd", 2},
        {"--noise for a WAV", good, "--noise in.mid out.wav", 2},
        {"--tick for a WAV", good, "--tick game in.mid out.wav", 2},
        {"unknown tick", good, "--tick fast in.mid out.snd", 2},
        {"--rate for MIDI", good, "--rate 8000 in.mid out.mid", 2},
        {"--device for a sound file", good, "--device fm in.mid out.snd", 2},
    };
    for (const auto& c : cases) {
        const std::string dir = scratchdir();
        if (!c.input.empty())
            writefile(dir + "/in.mid", c.input);
        const std::set<std::string> before = tree(dir);
        const run r = convert(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.status == 2 ? 2 : 1) << c.name << ": " << r.err;
        if (c.status == 1) {
            EXPECT_EQ(r.err.rfind("vexitune-convert: in.mid: ", 0), 0u) << c.name << ": " << r.err;
        }
        EXPECT_EQ(tree(dir), before) << c.name;
    }
}

// A MIDI file that cannot be read is said in one line; the rest of the
// batch is imported, each saying what it kept and dropped per voice.
TEST(Convert, MidiBatchGoesOnAfterABadFile)
{
    const std::string dir = scratchdir();
    writefile(dir + "/a.mid", midifile(0, 30, {{midievent(0, {0x90, 69, 127}), midievent(30, {0x80, 69, 0})}}));
    writefile(dir + "/bad.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 2, 0, 1, 0, 96});
    writefile(dir + "/c.mid", twochannels());
    const run r = convert(dir, "--format snd a.mid bad.mid c.mid out");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "vexitune-convert: a.mid: voice 1 kept 1 notes and dropped 0, voice 2 kept 0 and dropped 0, voice 3 kept "
              "0 and dropped 0\n"
              "vexitune-convert: bad.mid: a MIDI file of type 2 (separate patterns); types 0 and 1 are read\n"
              "vexitune-convert: c.mid: voice 1 kept 1 notes and dropped 0, voice 2 kept 2 and dropped 0, voice 3 kept "
              "2 and dropped 0\n"
              "vexitune-convert: c.mid: 2 notes moved by octaves into the editor's range\n");
    EXPECT_EQ(tree(dir + "/out"), (std::set<std::string>{"/a.mid.snd", "/c.mid.snd"}));
}

// The names in dir that hold ".part", the temporary outputs.
std::vector<std::string> partials(const std::string& dir)
{
    std::vector<std::string> out;
    for (const std::string& name : tree(dir))
        if (name.find(".part") != std::string::npos)
            out.push_back(name);
    return out;
}

TEST(Convert, SignalRemovesThePartialOutput)
{
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string dir = scratchdir();
        std::vector<std::string> args = {TOOL, "--format", "wav"};
        for (const char* song : {"ocanada.snd002", "demoquest.snd001", "demoquest.snd002"}) {
            fs::copy_file(std::string(SONGS_DIR) + "/" + song, dir + "/" + song);
            args.push_back(dir + "/" + song);
        }
        args.push_back(dir + "/out");
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(TOOL.c_str(), argv.data());
            _exit(127);
        }
        // Stopped while the second song is being written, the first done.
        for (int k = 0; k < 60000 && !(fs::exists(dir + "/out/ocanada.snd002.wav") && !partials(dir + "/out").empty());
             k++)
            usleep(500);
        ASSERT_FALSE(partials(dir + "/out").empty()) << "signal " << sig << ": no second output begun";
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig << ", status " << status;
        EXPECT_EQ(partials(dir + "/out"), std::vector<std::string>()) << "signal " << sig;
        EXPECT_EQ(tree(dir + "/out"), std::set<std::string>{"/ocanada.snd002.wav"}) << "signal " << sig;
        EXPECT_GT(readwav(dir + "/out/ocanada.snd002.wav").size(), 29u * RATE);  // whole: 29 s
    }
}

// Runs the tool with at most limitkb of address space (convert runs it
// first only to print its version, then the limit is set).
run convertlimited(const std::string& dir, unsigned limitkb, const std::string& args)
{
    return convert(dir, "--version > /dev/null && ulimit -v " + std::to_string(limitkb) + " && '" + TOOL + "' " + args);
}

TEST(Convert, LongWavIsWrittenInBoundedMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit gives";
#endif
    // 500 s at 192 kHz: 192 MB of samples written within 60 MB.
    const std::string dir = scratchdir();
    writefile(dir + "/in.snd", songfile(only(0, {tone(1, 262, 30000)})));
    const run r = convertlimited(dir, 60000, "--rate 192000 --device pcjr in.snd out.wav");
    ASSERT_EQ(r.status, 0) << r.err;
    SF_INFO info{};
    SNDFILE* f = sf_open((dir + "/out.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(info.frames, 500 * 192000);
    std::vector<int16_t> last(192000);
    sf_seek(f, info.frames - 192000, SEEK_SET);
    ASSERT_EQ(sf_read_short(f, last.data(), 192000), 192000);
    sf_close(f);
    EXPECT_NEAR(fundamental(last, 192000), chiphz(262), 1.0);  // still the note at the end
}

TEST(Convert, OutOfMemoryLeavesNoOutput)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit gives";
#endif
    // A song file of 2 GB (sparse: no disk used) read within 1 GB.
    const std::string dir = scratchdir();
    writefile(dir + "/in.snd", {8, 0});
    fs::resize_file(dir + "/in.snd", 2000000000);
    const run r = convertlimited(dir, 1000000, "--device pcjr in.snd out.wav");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vexitune-convert: in.snd: Cannot allocate memory\n");
    EXPECT_EQ(tree(dir), (std::set<std::string>{"/in.snd"}));
}

TEST(Convert, ReadsASongTheEditorOpens)
{
    // No end mark after the noise voice: it ends with the file.
    bytes song = songfile({std::vector<sndtyp>{tone(1, 262, 30)}, {}, {}, std::vector<sndtyp>{noise(0x04, 30)}});
    song.resize(song.size() - 2);
    for (const std::string out : {"out.wav", "--device pcjr out.wav", "out.vgm", "--device pcjr out.vgm", "out.mid"}) {
        const std::string dir = scratchdir();
        writefile(dir + "/in.snd", song);
        const run r = convert(dir, "in.snd " + out);
        EXPECT_EQ(r.status, 0) << out << ": " << r.err;
        EXPECT_EQ(r.err, "") << out;
    }
    const std::string dir = scratchdir();
    writefile(dir + "/in.snd", song);
    ASSERT_EQ(convert(dir, "in.snd out.mid").status, 0);
    double seconds;
    EXPECT_EQ(readmidi(dir + "/out.mid", &seconds)[3].size(), 1u);  // the noise voice's note
}

TEST(Convert, HelpAndVersion)
{
    const std::string dir = scratchdir();
    for (const std::string option : {"-h", "--help", "--version"}) {
        const int status = std::system(("'" + TOOL + "' " + option + " > '" + dir + "/out.txt' 2>&1").c_str());
        EXPECT_EQ(status, 0) << option;
        const bytes out = readfile(dir + "/out.txt");
        const std::string text(out.begin(), out.end());
        EXPECT_EQ(text.find(option == "--version" ? "vexitune-convert 1." : "Usage: vexitune-convert"), 0u)
            << option << ": " << text;
    }
}

TEST(Convert, BatchConvertsIntoADirectory)
{
    const std::string dir = scratchdir();
    writefile(dir + "/a.snd002", songfile(only(0, {tone(1, 262, 30)})));
    writefile(dir + "/b.snd", songfile(only(1, {tone(2, 131, 30)})));
    writefile(dir + "/bad.snd", {1, 2, 3});
    // Not on a terminal: no progress line, only the one failure.
    const run r = convert(dir, "--format mid a.snd002 bad.snd b.snd out");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vexitune-convert: bad.snd: not an AGI sound file\n");
    EXPECT_EQ(tree(dir + "/out"), (std::set<std::string>{"/a.snd002.mid", "/b.snd.mid"}));
    double seconds;
    EXPECT_EQ(readmidi(dir + "/out/b.snd.mid", &seconds)[1].size(), 1u);

    // On a terminal (script gives the tool one) a line shows which song
    // the batch is at, and is cleared at the end.
    const std::string onterminal = "script -qec \"'" + TOOL + "' --format vgm a.snd002 b.snd out\" /dev/null";
    ASSERT_EQ(std::system(("cd '" + dir + "' && " + onterminal + " > shown.txt").c_str()), 0);
    const bytes shown = readfile(dir + "/shown.txt");
    const std::string text(shown.begin(), shown.end());
    EXPECT_NE(text.find("[1/2] a.snd002\r"), std::string::npos) << text;
    EXPECT_NE(text.find("[2/2] b.snd\r"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "\r\033[K") << text;
    EXPECT_TRUE(fs::exists(dir + "/out/b.snd.vgm"));
}

// A made-up AGI v2 game: SNDDIR entries and one volume file.
struct game {
    bytes snddir, vol0;
    // Appends a resource to VOL.0 with a header as given, and its entry.
    void add(const bytes& header, const bytes& data)
    {
        const size_t at = vol0.size();
        snddir.insert(snddir.end(), {uint8_t(at >> 16), uint8_t(at >> 8), uint8_t(at)});
        vol0.insert(vol0.end(), header.begin(), header.end());
        vol0.insert(vol0.end(), data.begin(), data.end());
    }
    void entry(std::initializer_list<uint8_t> e) { snddir.insert(snddir.end(), e); }
};

bytes header(uint8_t vol, size_t length)
{
    return {0x12, 0x34, vol, uint8_t(length), uint8_t(length >> 8)};
}

TEST(Convert, ExtractWritesEachGoodSoundAndReportsTheRest)
{
    const bytes a = songfile(only(0, {tone(1, 262, 30)}));
    const bytes b = songfile(only(3, {noise(4, 9)}));
    game g;
    g.add(header(0, a.size()), a);        // 0: good
    g.entry({0xFF, 0xFF, 0xFF});          // 1: no sound
    g.add(header(0, b.size()), b);        // 2: good
    g.add({0x12, 0x35, 0, 16, 0}, a);     // 3: bad signature
    g.add(header(1, a.size()), a);        // 4: marked as another volume
    g.entry({0x0F, 0xFF, 0x00});          // 5: far outside VOL.0
    g.entry({0x10, 0x00, 0x00});          // 6: VOL.1 is missing
    g.add(header(0, 3), {0x08, 0x00, 1}); // 7: not a sound
    g.add(header(0, 4000), a);            // 8: longer than VOL.0

    const std::string dir = scratchdir();
    fs::create_directories(dir + "/game");
    writefile(dir + "/game/SNDDIR", g.snddir);
    writefile(dir + "/game/vol.0", g.vol0);  // a copy in small letters
    // A link planted in the output directory points outside it.
    fs::create_directories(dir + "/out");
    writefile(dir + "/outside", {7});
    fs::create_symlink(dir + "/outside", dir + "/out/sound.002");

    const run kept = convert(dir, "--extract game out");
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.err.find("sound.002: exists"), std::string::npos) << kept.err;

    const run r = convert(dir, "--force --extract game out");
    EXPECT_EQ(r.status, 1);
    for (const char* bad : {"sound.003", "sound.004", "sound.005", "sound.006", "sound.007", "sound.008"})
        EXPECT_NE(r.err.find(std::string(bad) + ": "), std::string::npos) << bad << " not reported: " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 6) << r.err;
    EXPECT_EQ(readfile(dir + "/out/sound.000"), a);
    EXPECT_EQ(readfile(dir + "/out/sound.002"), b);
    EXPECT_FALSE(fs::is_symlink(dir + "/out/sound.002"));
    EXPECT_EQ(readfile(dir + "/outside"), bytes{7});
    EXPECT_EQ(tree(dir), (std::set<std::string>{"/game/", "/game/SNDDIR", "/game/vol.0", "/outside", "/out/",
                                                "/out/sound.000", "/out/sound.002"}));
}

// A made-up AGI v3 game "TQ": TQDIR with one empty logic, picture and view
// entry each before the sound table, and TQVOL.0.
struct v3game {
    bytes sounds, vol0;
    // A resource of VOL.0 under the next sound number: stored, or packed
    // when that makes it shorter.
    void add(const bytes& data, const bytes& stored)
    {
        const size_t at = vol0.size();
        sounds.insert(sounds.end(), {uint8_t(at >> 16), uint8_t(at >> 8), uint8_t(at)});
        vol0.insert(vol0.end(), {0x12, 0x34, 0, uint8_t(data.size()), uint8_t(data.size() >> 8),
                                 uint8_t(stored.size()), uint8_t(stored.size() >> 8)});
        vol0.insert(vol0.end(), stored.begin(), stored.end());
    }
    void write(const std::string& dir) const
    {
        fs::create_directories(dir);
        bytes table = {8, 0, 11, 0, 14, 0, 17, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        table.insert(table.end(), sounds.begin(), sounds.end());
        writefile(dir + "/TQDIR", table);
        writefile(dir + "/TQVOL.0", vol0);
    }
};

// A song with repeats, so that packing it shortens it.
bytes repeating()
{
    return songfile({std::vector<sndtyp>(6, tone(1, 262, 30)), std::vector<sndtyp>(4, tone(2, 330, 15)), {},
                     std::vector<sndtyp>(3, noise(4, 9))});
}

TEST(Convert, ExtractUnpacksAVersionThreeGame)
{
    const bytes plain = songfile(only(1, {tone(2, 200, 20)}));
    const bytes song = repeating();
    const bytes packed = lzwpack(song);
    ASSERT_LT(packed.size(), song.size());
    v3game g;
    g.add(plain, plain);                                 // 0: stored
    g.add(song, packed);                                 // 1: packed
    g.add(song, bytes(packed.begin(), packed.end() - 8)); // 2: its codes run out
    g.sounds.insert(g.sounds.end(), {0x10, 0, 0});       // 3: in TQVOL.1, which is missing
    const std::string dir = scratchdir();
    g.write(dir + "/game");

    const run r = convert(dir, "--extract game out");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vexitune-convert: sound.002: points at no whole resource at offset " +
                         std::to_string(7 + plain.size() + 7 + packed.size()) +
                         " of TQVOL.0, skipped\n"
                         "vexitune-convert: sound.003: points into TQVOL.1, which is missing or cannot be read, "
                         "skipped\n");
    EXPECT_EQ(readfile(dir + "/out/sound.000"), plain);
    EXPECT_EQ(readfile(dir + "/out/sound.001"), song);
    EXPECT_EQ(tree(dir + "/out"), (std::set<std::string>{"/sound.000", "/sound.001"}));
}

// Every file under dir by its path, with its bytes.
std::map<std::string, bytes> contents(const std::string& dir)
{
    std::map<std::string, bytes> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files[e.path().string().substr(dir.size())] = readfile(e.path().string());
    return files;
}

// Sound number of the game in gamedir as the game library reads it; none
// when it cannot be read.
std::optional<bytes> gamesoundof(const std::string& gamedir, int number)
{
    bytes out;
    if (readsoundof({gamedir, number}, out) != soundread::ok)
        return std::nullopt;
    return out;
}

// Every sound of the game with its bytes.
std::map<int, bytes> gamesoundsof(const std::string& gamedir)
{
    std::map<int, bytes> sounds;
    for (const int n : soundsof(gamedir))
        sounds[n] = gamesoundof(gamedir, n).value_or(bytes{});
    return sounds;
}

// Scratch copies of DemoQuest (v2: sounds 1, 2 and 25) as demo, of a
// made-up v3 game with a packed sound 1 as v3, of DemoQuest's table alone
// as novols, a MIDI file, the same imported as a sound file, and a song
// too long for a game.
struct gamefixture {
    std::string dir = scratchdir();
    bytes imported;
    gamefixture()
    {
        fs::copy(std::string(CORPUS_DIR) + "/games/demoquest", dir + "/demo");
        v3game g;
        g.add(songfile(only(0, {tone(1, 300, 10)})), songfile(only(0, {tone(1, 300, 10)})));
        g.add(repeating(), lzwpack(repeating()));
        g.write(dir + "/v3");
        fs::create_directories(dir + "/novols");
        fs::copy_file(dir + "/demo/SNDDIR", dir + "/novols/SNDDIR");
        writefile(dir + "/in.mid", twochannels());
        writefile(dir + "/long.snd", songfile(only(0, std::vector<sndtyp>(13200, tone(1, 262, 1)))));
        EXPECT_EQ(convert(dir, "in.mid imported.snd").status, 0);
        imported = readfile(dir + "/imported.snd");
        fs::remove(dir + "/imported.snd");
    }
};

TEST(Convert, SongsAndMidiFilesGoIntoAGameSoundAndNothingElseChanges)
{
    const bytes demo25 = readfile(std::string(CORPUS_DIR) + "/demoquest.snd025");
    const struct {
        std::string args;
        std::string game;  // the game written
        int number;
        int status;
        std::string said;  // a part of the last line on stderr
    } cases[] = {
        {"in.mid demo/sound.040", "demo", 40, 0, "voice 1 kept"},
        {"in.mid demo/sound.001", "demo", 1, 1, "demo/sound.001: exists (--force replaces it)\n"},
        {"--force in.mid demo/sound.001", "demo", 1, 0, "voice 1 kept"},
        {"demo/sound.025 v3/sound.007", "v3", 7, 0, ""},
        {"v3/sound.001 demo/sound.200", "demo", 200, 0, ""},
        {"demo/sound.002 demo/sound.002", "demo", 2, 1, "demo/sound.002: is the song converted"},
        {"long.snd demo/sound.050", "demo", 50, 1, "demo/sound.050: too long for a game"},
        {"demo/sound.025 novols/sound.003", "novols", 3, 1, "novols/sound.003: the game's volumes are missing"},
        {"demo/sound.003 v3/sound.009", "v3", 9, 1, "demo/sound.003: the game has no sound of that number"},
    };
    for (const auto& c : cases) {
        const gamefixture f;
        const std::string gamedir = f.dir + "/" + c.game;
        const std::map<std::string, bytes> before = contents(f.dir);
        std::map<int, bytes> soundsbefore = gamesoundsof(gamedir);
        const run r = convert(f.dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
        const std::map<std::string, bytes> after = contents(f.dir);
        if (c.status != 0) {
            EXPECT_TRUE(after == before) << c.args;
            continue;
        }
        const bytes expected = c.args.find("in.mid") != std::string::npos ? f.imported
                               : c.game == "v3"                           ? demo25
                                                                          : repeating();
        EXPECT_EQ(gamesoundof(gamedir, c.number), expected) << c.args;
        std::map<int, bytes> soundsafter = gamesoundsof(gamedir);
        soundsafter.erase(c.number);
        soundsbefore.erase(c.number);
        EXPECT_TRUE(soundsafter == soundsbefore) << c.args;
        // Only the table file and the volume changed, the volume by what
        // was appended.
        const std::string table = c.game == "v3" ? "/v3/TQDIR" : "/demo/SNDDIR";
        const std::string volume = c.game == "v3" ? "/v3/TQVOL.0" : "/demo/VOL.0";
        for (const auto& [name, data] : before) {
            if (name != table && name != volume) {
                EXPECT_EQ(after.at(name), data) << c.args << ": " << name;
            }
        }
        EXPECT_EQ(after.size(), before.size()) << c.args;
        const bytes& grown = after.at(volume);
        EXPECT_TRUE(grown.size() > before.at(volume).size() &&
                    std::equal(before.at(volume).begin(), before.at(volume).end(), grown.begin()))
            << c.args;
    }
}

// A game's sound converts as the file --extract makes of it; a real file
// of that name in the game's directory is itself.
TEST(Convert, GameSoundConvertsAsItsExtractedFile)
{
    const gamefixture f;
    ASSERT_EQ(convert(f.dir, "--extract demo out").status, 0);
    for (const std::string ext : {"mid", "vgm"}) {
        ASSERT_EQ(convert(f.dir, "demo/sound.002 game." + ext).status, 0) << ext;
        ASSERT_EQ(convert(f.dir, "out/sound.002 file." + ext).status, 0) << ext;
        EXPECT_GT(readfile(f.dir + "/game." + ext).size(), 100u) << ext;
        EXPECT_EQ(readfile(f.dir + "/game." + ext), readfile(f.dir + "/file." + ext)) << ext;
    }
    writefile(f.dir + "/loose.snd", repeating());
    ASSERT_EQ(convert(f.dir, "loose.snd loose.mid").status, 0);
    fs::copy_file(f.dir + "/loose.snd", f.dir + "/demo/sound.002");
    ASSERT_EQ(convert(f.dir, "demo/sound.002 real.mid").status, 0);
    EXPECT_EQ(readfile(f.dir + "/real.mid"), readfile(f.dir + "/loose.mid"));
}

// The editor plays the song: the replay tool starts it with the song and
// presses Enter, vexitune-render makes the WAV of its event log. The
// converter's WAV is the same, sample for sample.
TEST(Convert, EditorDevicesSoundAsTheEditorPlays)
{
    const struct {
        std::string song, replayoptions, convertoptions;
    } cases[] = {
        {"ocanada.snd002", "", ""},
        {"demoquest.snd001", "", ""},
        {"ocanada.snd002", "--no-fm", "--device speaker"},
    };
    for (const auto& c : cases) {
        const std::string dir = scratchdir();
        const std::string song = std::string(SONGS_DIR) + "/" + c.song;
        writefile(dir + "/play.txt", {});
        const std::string script = "key enter\nwait 600000\nkey esc\nexpect-exit 0\n";
        writefile(dir + "/play.txt", bytes(script.begin(), script.end()));
        const std::string replay = std::string(BUILD_DIR) + "/vexitune-replay " + c.replayoptions + " --song '" +
                                   song + "' '" + BUILD_DIR + "' play.txt out";
        const std::string rendertool = std::string(BUILD_DIR) + "/vexitune-render out/events.log editor.wav";
        ASSERT_EQ(std::system(("cd '" + dir + "' && " + replay + " && " + rendertool).c_str()), 0) << c.song;
        ASSERT_EQ(convert(dir, c.convertoptions + " '" + song + "' converted.wav").status, 0);
        const bytes editor = readfile(dir + "/editor.wav");
        EXPECT_GT(rms(readwav(dir + "/editor.wav")), 100) << c.song << ": the editor played nothing";
        EXPECT_TRUE(readfile(dir + "/converted.wav") == editor) << c.song << " " << c.convertoptions;
    }
}

// The editor plays song.snd of dir on the tone chip in a replay: started
// without an FM card and switched to the tone chip, it takes the actions,
// then Enter plays. What vexitune-render makes of its event log from the
// playing's first chip write, and the time the playing wrote its last.
struct chipplaying {
    std::vector<int16_t> sound;
    size_t lastms;  // from the first write
};

chipplaying editorontonechip(const std::string& dir, const std::string& actions)
{
    // The chip test at start-up keeps the bus busy for a while: playing starts after it.
    const std::string script =
        "click 300 40\nmove 10 100\nwait 100\n" + actions + "key enter\nwait 600000\nkey esc\nexpect-exit 0\n";
    writefile(dir + "/play.txt", bytes(script.begin(), script.end()));
    const std::string replay = std::string(BUILD_DIR) + "/vexitune-replay --no-fm --song song.snd '" + BUILD_DIR +
                               "' play.txt out";
    const std::string rendertool = std::string(BUILD_DIR) + "/vexitune-render out/events.log editor.wav";
    if (std::system(("cd '" + dir + "' && " + replay + " && " + rendertool).c_str()) != 0) {
        ADD_FAILURE() << "the replay did not end as its script says, or its log was not rendered";
        return {};
    }
    const bytes log = readfile(dir + "/out/events.log");
    const std::string text(log.begin(), log.end());
    const size_t played = text.find(" port 0c0 ", text.find(" key 13\n"));
    if (played == std::string::npos) {
        ADD_FAILURE() << "Enter played nothing on the tone chip";
        return {};
    }
    const size_t startms = std::stoul(text.substr(text.rfind('\n', played) + 1));
    const size_t lastms = std::stoul(text.substr(text.rfind('\n', text.rfind(" port 0c0 ")) + 1));
    const std::vector<int16_t> editor = readwav(dir + "/editor.wav");
    const size_t start = std::min(editor.size(), startms * RATE / 1000);
    return {std::vector<int16_t>(editor.begin() + long(start), editor.end()), lastms - startms};
}

// Whether the playing is the converter's rendering sample for sample (the
// rendering of the log goes on for its tail after that).
void expectsame(const chipplaying& played, const std::vector<int16_t>& converted, const std::string& name)
{
    ASSERT_GE(played.sound.size(), converted.size()) << name;
    size_t differ = 0;
    while (differ < converted.size() && played.sound[differ] == converted[differ])
        differ++;
    EXPECT_EQ(differ, converted.size()) << name << ": first difference at " << double(differ) / RATE << " s";
    // Then the editor is silent, and within a pass it has ended.
    EXPECT_TRUE(std::all_of(played.sound.begin() + long(converted.size()), played.sound.end(),
                            [](int16_t x) { return x == 0; }))
        << name;
    EXPECT_NEAR(double(played.lastms), 1000.0 * double(converted.size()) / RATE, 17.0) << name;
}

// A real song given a noise voice of white and periodic noise (rate 3
// following voice 3 too), played in the editor on the tone chip: what
// vexitune-render makes of it, from the first byte the chip got, is the
// converter's rendering sample for sample.
TEST(Convert, EditorOnTheToneChipSoundsAsTheConverter)
{
    bytes song = readfile(std::string(SONGS_DIR) + "/ocanada.snd002");
    ASSERT_EQ(song.size(), size_t(song[6] | song[7] << 8) + 2u);  // the noise voice is empty
    song.resize(song.size() - 2);
    for (const sndtyp& n : {noise(0x04, 30, 2), noise(0x01, 45, 6), noise(0x03, 20), noise(0x06, 0, 4),
                            noise(0x00, 90, 14), noise(0x05, 33, 0)})
        song.insert(song.end(), {uint8_t(n.duration), uint8_t(n.duration >> 8), uint8_t(n.freq), uint8_t(n.freq >> 8),
                                 n.volume});
    song.insert(song.end(), {0xFF, 0xFF});
    const std::string dir = scratchdir();
    writefile(dir + "/song.snd", song);
    const chipplaying played = editorontonechip(dir, "");
    ASSERT_EQ(convert(dir, "--device pcjr song.snd converted.wav").status, 0);
    const std::vector<int16_t> converted = readwav(dir + "/converted.wav");
    ASSERT_GT(converted.size(), 20u * RATE);  // the whole song, half a minute
    EXPECT_GT(rms(played.sound), 1000);
    expectsame(played, converted, "ocanada with noise");
}

// Voices 1 and 3 untagged on the tone chip sound as the converter's
// --voices 2,4, though the note played before left voice 1's attenuation
// latched and voice 2 begins with a rest, whose first byte 00 would open it.
TEST(Convert, EditorTagsOnTheToneChipMuteAsTheConverter)
{
    voices v;
    v[0] = {tone(1, 262, 30), gamerest(1, 30), tone(1, 200, 30)};
    v[1] = {gamerest(2, 20), tone(2, 300, 30), gamerest(2, 30)};
    v[2] = {tone(3, 150, 40), gamerest(3, 40)};
    v[3] = {noise(0x04, 60, 2), noise(0x01, 60, 4)};
    const std::string dir = scratchdir();
    writefile(dir + "/song.snd", songfile(v));
    // Voice 1's first note played with the note button, then F5 and F7.
    const chipplaying played = editorontonechip(dir, "click 147 68\next f5\next f7\n");
    ASSERT_EQ(convert(dir, "--device pcjr --voices 2,4 song.snd converted.wav").status, 0);
    expectsame(played, readwav(dir + "/converted.wav"), "voices 2 and 4");
}

// A voice with bytes after its end mark FF FF ends at the mark on the tone
// chip, as the games read it: the editor, which reads the mark and the
// bytes after it as a note, does not play that note of 65,535 ticks.
TEST(Convert, EditorOnTheToneChipEndsAVoiceAtItsEndMark)
{
    bytes song = songfile({std::vector<sndtyp>{tone(1, 262, 30), tone(1, 200, 20)},
                           std::vector<sndtyp>{tone(2, 300, 90)}, {}, std::vector<sndtyp>{noise(0x04, 60, 4)}});
    // A loud note's last three bytes after voice 1's FF FF, the other
    // voices moved along.
    const size_t mark = 8 + 2 * 5;
    song.insert(song.begin() + long(mark + 2), {0x10, 0x86, 0x90});
    for (int k = 1; k < 4; k++)
        song[2 * k] = uint8_t(song[2 * k] + 3);
    const std::string dir = scratchdir();
    writefile(dir + "/song.snd", song);
    const chipplaying played = editorontonechip(dir, "");
    ASSERT_EQ(convert(dir, "--device pcjr song.snd converted.wav").status, 0);
    const std::vector<int16_t> converted = readwav(dir + "/converted.wav");
    EXPECT_EQ(converted.size(), 90u * RATE / 60);
    expectsame(played, converted, "bytes after the end mark");
}

}  // namespace
