// The editor in its real window, with a song read at start: the program's
// own start-up and main loop on the SDL backend, the song played by a
// person (bench/playwindow.sh presses Enter with xdotool and moves the
// pointer). Every key-on the playback gives the FM chip is timed: when it
// was made, and the stamp the backend gives its sound (the audio stream
// plays each event a fixed latency after its stamp). When the program ends
// the key-ons are compared with the 16 ms pass grid, onset by onset.
//
//   playwindow SONG
//
// Linked with --wrap on plat_port_write's symbol, so that the chip's writes
// pass through here on their way to the backend.
#include "editor/editor.h"
#include "editor/shell/mainloop.h"
#include "editor/screen/panel.h"
#include "editor/song/scales.h"
#include "editor/song/song.h"
#include "editor/song/soundfile.h"
#include "editor/shell/startup.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/schedule.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// The backend's port write, and this program's in its place (by the
// linker's names of plat_port_write(uint16_t, uint8_t)).
void realportwrite(uint16_t port, uint8_t value) __asm__("__real__Z15plat_port_writeth");
void timedportwrite(uint16_t port, uint8_t value) __asm__("__wrap__Z15plat_port_writeth");

namespace {

struct keyon {
    int channel;
    uint64_t made_us;
    uint64_t stamp_us;
};

std::vector<keyon> keyons;
uint8_t selected;  // the register selected at port 0x388
size_t chipwrites; // bytes to the tone chip's port

// The pass (1 for the first) in which each played note of a voice starts,
// in the order its key-ons come: rests and silent notes give none.
std::vector<long> notepasses(int v)
{
    std::vector<long> out;
    long pass = 1;
    for (nodeptr n = ed.song.voicehead[v]; n; n = n->next) {
        if (frtoid(n->data.freq) != REST && attentovol(n->data.volume) > 0)
            out.push_back(pass);
        pass += std::max<long>(1, n->data.duration);
    }
    return out;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
}

struct onset {
    long pass;
    uint64_t us;
};

// Each onset against the grid as it runs: the previous onset's time plus
// 16 ms for each pass between them. A stall longer than a pass starts the
// grid again (the song is delayed by it); it shows here once, as one onset
// that much late, and is counted apart.
void report(const char* what, std::vector<onset> onsets)
{
    std::sort(onsets.begin(), onsets.end(), [](const onset& a, const onset& b) { return a.us < b.us; });
    std::vector<double> error;
    int restarts = 0;
    double delayed = 0;
    for (size_t i = 1; i < onsets.size(); i++) {
        const double e = (double(onsets[i].us) - double(onsets[i - 1].us)) / 1000.0 -
                         16.0 * (onsets[i].pass - onsets[i - 1].pass);
        if (e > 16.0) {
            restarts++;
            delayed += e;
        } else {
            error.push_back(e < 0 ? -e : e);
        }
    }
    const long over1 = std::count_if(error.begin(), error.end(), [](double e) { return e > 1.0; });
    std::printf("%s: error median %.3f ms, 95th percentile %.3f ms, worst %.3f ms, %ld of %zu more than 1 ms "
                "off; %d stalls over a pass (%.0f ms in all)\n",
                what, percentile(error, 0.5), percentile(error, 0.95), percentile(error, 1.0), over1,
                error.size(), restarts, delayed);
}

void measure()
{
    // Played on the tone chip: no key-ons to time.
    if (keyons.empty() && chipwrites > 0) {
        std::printf("tone chip: %zu bytes written\n", chipwrites);
        return;
    }
    std::vector<onset> made, stamped;
    for (int v = 0; v < 3; v++) {
        const std::vector<long> passes = notepasses(v);
        size_t i = 0;
        for (const keyon& k : keyons)
            if (k.channel == v && i < passes.size()) {
                made.push_back({passes[i], k.made_us});
                stamped.push_back({passes[i++], k.stamp_us});
            }
        if (i != passes.size()) {
            std::printf("voice %d: %zu key-ons for %zu notes: the song was not played through\n", v + 1, i,
                        passes.size());
            return;
        }
    }
    report("key-on made", made);
    report("key-on sound stamp", stamped);
}

}  // namespace

// A write to 389 of register B0-B8 with bit 5 set starts a note.
void timedportwrite(uint16_t port, uint8_t value)
{
    if (port == 0xC0) {
        chipwrites++;
    } else if (port == 0x388) {
        selected = value;
    } else if (port == 0x389 && selected >= 0xB0 && selected <= 0xB8 && (value & 0x20)) {
        const uint64_t now = sdl_micros();
        keyons.push_back({selected - 0xB0, now, sdl_plan_stamp(now)});
    }
    realportwrite(port, value);
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: playwindow SONG (run by bench/playwindow.sh)\n");
        return 2;
    }
    plat_start(1, argv);  // the song is read here, not opened as the command line's
    if (readsong(argv[1]) != READ_OK) {
        std::fprintf(stderr, "playwindow: cannot read %s\n", argv[1]);
        return 1;
    }
    changecurnote();
    startup();
    mainloop();
    shutdown();
    measure();
    std::fflush(stdout);
    plat_exit(0);
}
