// Note onsets on the real SDL audio path, and the playback's drift.
//
// bench/audio_onset.sh runs this program with SDL's PulseAudio driver on a
// private sound server whose one output is a null sink (paced by the
// system clock, as a card is by its own crystal) and records that sink.
// The program plays a probe voice on the FM chip through the SDL backend
// with the real playsong, then finds every note's onset in the recording
// and compares it with the 16 ms pass grid. It also runs the grid alone
// (plat_millis + plat_delay) and reports how late its pass ends fall on the
// microsecond clock, as woken and as the stamp of a sound made at once (the
// program's own timing, without the sound server's), and the playback's
// wall time against passes x 16 ms.
//
// The probe's notes vary in pitch and length and each follows a rest, so
// an onset is the first sound after silence and is found wherever it lies.
// (In a song whose notes follow each other, a note's sound is periodic from
// its onset, so it could be placed only within half a period of where it
// is expected.) The finder is first checked on an exact render of the
// probe, every event on the grid.
//
//   audio_onset RECORDING   (48 kHz mono signed 16-bit, as the sink played it)
#include "editor/play/playback.h"
#include "editor/editor.h"
#include "editor/screen/playmarks.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/schedule.h"
#include "platform/machine/soundmix.h"
#include "sound/sb.h"
#include "chipwrites.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace {

constexpr unsigned RATE = 48000;
constexpr double PASS = RATE * 0.016; // samples per pass
constexpr int MATCH = RATE / 500;     // 2 ms compared per onset
constexpr long WINDOW = RATE / 125;   // an onset is looked for 8 ms either side of the grid
constexpr int NOTES = 200;
constexpr int GRIDPASSES = 500;
constexpr int PAUSED = 12;           // notes after a pause
constexpr uint16_t PAUSEPASSES = 40; // 640 ms of silence before each

const int sbfreq[12] = {343, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647};

struct onset {
    int id;
    long pass;    // 1-based pass in which the note starts
    long restpass; // and the pass of the rest after it
    bool afterpause = false; // follows a silence long enough for the audio device to pause
};

// The probe voice: notes of 1 to 6 passes over two and a half octaves,
// each followed by a rest of one or two passes.
std::vector<onset> makeprobe()
{
    delsong();
    std::vector<onset> notes;
    long pass = 1;
    for (int i = 0; i < NOTES; i++) {
        int id = 24 + i * 7 % 30;
        uint16_t dur = uint16_t(1 + i * 5 % 6), rest = uint16_t(1 + i % 2);
        newnode(1, {dur, idtofr(id, 1), voltoatten(5, 1)});
        ed.edit.curnote[0] = nullptr;
        newnode(1, {rest, 0, voltoatten(0, 1)});
        ed.edit.curnote[0] = nullptr;
        notes.push_back({id, pass, pass + dur});
        pass += dur + rest;
    }
    return notes;
}

// The pause probe: groups of three notes, the first after a rest of
// PAUSEPASSES (the chip falls silent, the audio device pauses), the other
// two after one pass each (the device running). The error of the first
// notes against the grid of all of them shows whether a note that resumes
// the device starts as on time as one that finds it running.
std::vector<onset> makepauseprobe()
{
    delsong();
    std::vector<onset> notes;
    long pass = 1;
    for (int i = 0; i < PAUSED; i++) {
        for (int k = 0; k < 3; k++) {
            int id = 24 + (3 * i + k) * 7 % 30;
            uint16_t rest = k == 0 ? PAUSEPASSES : 1, dur = uint16_t(2 + k);
            newnode(1, {rest, 0, voltoatten(0, 1)});
            ed.edit.curnote[0] = nullptr;
            newnode(1, {dur, idtofr(id, 1), voltoatten(5, 1)});
            ed.edit.curnote[0] = nullptr;
            pass += rest;
            notes.push_back({id, pass, pass + dur, k == 0});
            pass += dur;
        }
    }
    newnode(1, {1, 0, voltoatten(0, 1)});
    ed.edit.curnote[0] = nullptr;
    return notes;
}

// The driver's reset with the default instrument on channel 0.
void resetchip(soundmix& mix)
{
    resetregisters(mix);
    loaddefault(mix, 0);
}

// Renders playnote's register writes for note id (full volume) at sample
// `at` and on, 43 bus cycles apart as on the live chip; `done` is how far
// out is rendered. Returns the key-on's sample.
size_t playat(soundmix& mix, std::vector<int16_t>& out, size_t& done, size_t at, int id)
{
    int f = sbfreq[id % 12];
    const uint8_t writes[][2] = {{0xB0, 0x00},
                                 {0xA0, uint8_t(f & 0xFF)},
                                 {0xB0, uint8_t(0x20 | (id / 12 + 3) << 2 | f >> 8)},
                                 {0x43, 1}};
    size_t keyon = 0;
    for (int w = 0; w < 4; w++) {
        size_t t = at + size_t((7 + 43 * w) * 1e-6 * RATE);
        mix.render(out.data() + done, t - done);
        done = t;
        reg(mix, writes[w][0], writes[w][1]);
        if (w == 2)
            keyon = t;
    }
    return keyon;
}

// What channel 0 sounds from its key-on on.
std::vector<int16_t> templatefor(int id)
{
    soundmix mix(RATE);
    resetchip(mix);
    std::vector<int16_t> out(RATE / 10 + MATCH);
    size_t done = 0;
    size_t keyon = playat(mix, out, done, RATE / 10, id);
    mix.render(out.data() + done, out.size() - done);
    return std::vector<int16_t>(out.begin() + long(keyon), out.begin() + long(keyon) + MATCH);
}

double distance(const std::vector<int16_t>& s, const std::vector<int16_t>& t, long lag, double stop)
{
    double d = 0;
    for (int j = 0; j < MATCH && d < stop; j++) {
        double e = double(s[size_t(lag + j)]) - t[size_t(j)];
        d += e * e;
    }
    return d;
}

// The onset of t in s within WINDOW of guess: the first sample after the
// rest's silence that rises past a sixteenth of the note's peak (the attack
// is instant), when the note's sound starts there; -1 otherwise. (The best
// match of t alone is ambiguous: the sound is periodic, and the chip's
// sub-sample timing makes a lag a period on match about as well.)
long find(const std::vector<int16_t>& s, const std::vector<int16_t>& t, long guess)
{
    long from = std::max(0L, guess - WINDOW), to = guess + WINDOW;
    if (to + MATCH > long(s.size()))
        return -1;
    int peak = 0;
    double energy = 0;
    for (int16_t v : t) {
        peak = std::max(peak, std::abs(int(v)));
        energy += double(v) * v;
    }
    long at = from;
    while (at <= to && std::abs(int(s[size_t(at)])) <= peak / 16)
        at++;
    if (at > to)
        return -1;
    double best = 1e300;
    for (long lag = std::max(0L, at - 2); lag <= at + 2; lag++)
        best = std::min(best, distance(s, t, lag, best));
    return best < 0.2 * energy ? at : -1;
}

struct figures {
    size_t found = 0;
    int missed = 0;
    std::vector<double> error; // ms from the grid, its start fitted
    std::vector<double> paused; // the same, of the notes after a pause
    long last = 0;             // sample of the last onset found
    double worst() const { return *std::max_element(error.begin(), error.end()); }
};

// The onsets of notes in s against the grid from base.
figures measurefrom(const std::vector<int16_t>& s, const std::vector<onset>& notes, long base)
{
    figures f;
    std::vector<double> off;
    std::vector<bool> afterpause;
    for (const onset& o : notes) {
        long grid = base + std::lround(double(o.pass - notes[0].pass) * PASS);
        long at = find(s, templatefor(o.id), grid);
        if (at < 0) {
            f.missed++;
            continue;
        }
        off.push_back(double(at - grid) * 1000.0 / RATE);
        afterpause.push_back(o.afterpause);
        f.last = at;
    }
    f.found = off.size();
    if (off.empty())
        return f;
    std::vector<double> sorted = off;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < off.size(); i++)
        (afterpause[i] ? f.paused : f.error).push_back(std::fabs(off[i] - median));
    return f;
}

// The onsets of notes in s. Every note follows a rest, so the first few
// sounds after silence are the first notes: the grid is started from each
// of them in turn and the start most onsets agree with is kept, so that a
// first note that came late does not move the grid of the others.
// The search starts at sample from.
figures measure(const std::vector<int16_t>& s, const std::vector<onset>& notes, size_t from = 0)
{
    constexpr size_t TRIED = 5;
    figures best;
    size_t quiet = size_t(WINDOW), k = 0;
    for (size_t i = from; i < s.size() && k < TRIED; i++) {
        if (std::abs(s[i]) <= 2) {
            quiet++;
            continue;
        }
        if (quiet >= size_t(WINDOW)) {
            long base = long(i) - std::lround(double(notes[k].pass - notes[0].pass) * PASS);
            figures f = measurefrom(s, notes, base);
            if (f.found > best.found)
                best = f;
            k++;
        }
        quiet = 0;
    }
    if (best.found == 0)
        best.missed = int(notes.size());
    return best;
}

// The probe as the chip would sound it with every pass exactly on the grid.
std::vector<int16_t> exactrender(const std::vector<onset>& notes)
{
    soundmix mix(RATE);
    resetchip(mix);
    long passes = 1;
    for (nodeptr n = ed.song.voicehead[0]; n; n = n->next)
        passes += n->data.duration;
    std::vector<int16_t> out(size_t((double(passes) + 20) * PASS));
    size_t done = 0;
    auto sample = [](long pass) { return size_t(RATE / 10 + double(pass - 1) * PASS); };
    for (const onset& o : notes) {
        playat(mix, out, done, sample(o.pass), o.id);
        size_t off = sample(o.restpass) + size_t(7e-6 * RATE);
        mix.render(out.data() + done, off - done);
        done = off;
        reg(mix, 0xB0, 0x00);
    }
    mix.render(out.data() + done, out.size() - done);
    return out;
}

// Pass ends of the playback grid (plat_millis + plat_delay) against
// start + 16 ms x passes on the microsecond clock: how late the program
// wakes, and how late the stamp of a sound made at once would be.
struct gridfigures {
    std::vector<double> woke, stamp; // ms after the grid
};

gridfigures gridlateness(int passes)
{
    gridfigures g;
    uint32_t start = plat_millis();
    for (int k = 1; k <= passes; k++) {
        uint32_t elapsed = plat_millis() - start;
        if (elapsed < uint32_t(k) * 16)
            plat_delay(uint32_t(k) * 16 - elapsed);
        uint64_t now = sdl_micros();
        double grid = (start + 16.0 * k) * 1000.0;
        g.woke.push_back((double(now) - grid) / 1000.0);
        g.stamp.push_back((double(sdl_plan_stamp(now)) - grid) / 1000.0);
    }
    return g;
}

void report(const char* what, std::vector<double> e)
{
    std::sort(e.begin(), e.end());
    std::printf("%-40s median %.3f ms, 95th %.3f ms, worst %.3f ms\n", what, e[e.size() / 2],
                e[e.size() * 95 / 100], e.back());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: audio_onset RECORDING (run by bench/audio_onset.sh)\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::vector<onset> pausenotes = makepauseprobe();
    figures pauseexact = measure(exactrender(pausenotes), pausenotes);
    std::vector<onset> notes = makeprobe();
    long passes = 1;
    for (nodeptr n = ed.song.voicehead[0]; n; n = n->next)
        passes += n->data.duration;

    figures exact = measure(exactrender(notes), notes);
    if (exact.found != notes.size() || exact.worst() > 0.1 || pauseexact.found != pausenotes.size()) {
        std::fprintf(stderr, "audio_onset: the finder misses the exact render\n");
        return 1;
    }

    plat_start(1, argv);
    sdl_audio_start();  // no window: its first frame would open the device
    if (sdl_audio_rate() != RATE) {
        std::fprintf(stderr, "audio_onset: no 48 kHz audio device\n");
        return 1;
    }
    gridfigures late = gridlateness(GRIDPASSES);
    ed.device.playdevice = &devices[DEVICE_FM];
    ed.device.tagged = 1;
    FMReset(machineports());
    plat_delay(300);
    makepauseprobe();
    playmarks marks;
    playsong(marks);
    plat_delay(1000); // the probes apart in the recording
    makeprobe();
    uint32_t t0 = plat_millis();
    playsong(marks);
    uint32_t t1 = plat_millis();
    plat_delay(300);
    sdl_audio_stop();
    // The recorder writes what the sink played a little later.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    std::ifstream in(argv[1], std::ios::binary);
    std::vector<int16_t> s;
    for (int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);)
        s.push_back(v);
    figures pauses = measure(s, pausenotes);
    figures live = measure(s, notes, size_t(pauses.last + RATE / 2));
    if (live.found < 2) {
        std::fprintf(stderr, "audio_onset: found %zu onsets in %s (%zu samples; pause probe %zu)\n", live.found,
                     argv[1], s.size(), pauses.found);
        return 1;
    }
    std::printf("probe voice: %zu notes after rests, %ld passes; grid alone: %d passes\n",
                notes.size(), passes, GRIDPASSES);
    std::printf("finder on the exact render: %zu found, worst error %.3f ms\n", exact.found,
                exact.worst());
    std::printf("onsets found / missed (more than 8 ms off): %zu / %d\n", live.found, live.missed);
    report("onset error, 16 ms grid:", live.error);
    std::printf("onsets more than 1 ms off the grid: %ld\n",
                long(std::count_if(live.error.begin(), live.error.end(), [](double e) { return e > 1; })) +
                    live.missed);
    std::printf("pause probe: %d notes after %u passes of silence, each followed by two notes\n",
                PAUSED, unsigned(PAUSEPASSES));
    std::printf("pause probe: onsets found / missed: %zu / %d\n", pauses.found, pauses.missed);
    if (!pauses.paused.empty())
        report("first note after a pause, error:", pauses.paused);
    if (!pauses.error.empty())
        report("the two notes after it, error:", pauses.error);
    report("pass end after the grid, woken:", late.woke);
    report("pass end after the grid, sound stamp:", late.stamp);
    std::printf("playback wall time %u ms, passes x 16 ms = %ld ms, drift %+ld ms (%+.3f %%)\n",
                t1 - t0, passes * 16, long(t1 - t0) - passes * 16,
                100.0 * (double(t1 - t0) - passes * 16.0) / (passes * 16.0));
    plat_exit(0);
}
