// The Open File dialog's listing of a large directory: reading, sorting and
// drawing the first page of 5,000 files (getnams), and drawing one page
// (putnams) as each page turn does.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "editor/shell/dialogs/chooser.h"
#include "graphics/mode13.h"
#include "platform/platform.h"

namespace {

constexpr int FILES = 5000;

std::string benchdir;

void removefiles()
{
    std::error_code ignored;
    std::filesystem::remove_all(benchdir, ignored);
}

// A private directory of FILES empty files with names in no sorted order,
// made the current directory.
void enterbigdir()
{
    static const bool made = [] {
        const char* base = std::getenv("TMPDIR");
        benchdir = std::string(base && *base ? base : "/tmp") + "/vexitune-bench-XXXXXX";
        if (!mkdtemp(benchdir.data()))
            std::abort();
        std::atexit(removefiles);
        for (int k = 0; k < FILES; k++) {
            const int n = (k * 7919) % FILES;
            const std::string name = benchdir + "/song" + std::to_string(n) + ".snd";
            if (std::FILE* f = std::fopen(name.c_str(), "wb"))
                std::fclose(f);
            else
                std::abort();
        }
        return true;
    }();
    (void)made;
    if (!plat_chdir(benchdir))
        std::abort();
}

void BM_ListFiveThousandFiles(benchmark::State& state)
{
    enterbigdir();
    int fs = 0, sds = 0, snds = 0, curb = 0, curf = 0;
    std::vector<std::string> nams;
    for (auto _ : state) {
        getnams(&fs, &sds, &snds, &curb, &curf, nams);
        benchmark::DoNotOptimize(nams.data());
    }
    if (fs != FILES)
        state.SkipWithError("not every file was listed");
    state.SetItemsProcessed(state.iterations() * (fs + sds));
}
BENCHMARK(BM_ListFiveThousandFiles)->Unit(benchmark::kMillisecond);

void BM_DrawOnePage(benchmark::State& state)
{
    enterbigdir();
    int fs = 0, sds = 0, snds = 0, curb = 0, curf = 0;
    std::vector<std::string> nams;
    getnams(&fs, &sds, &snds, &curb, &curf, nams);
    int page = 0;
    for (auto _ : state) {
        page = (page + 24) % (fs + sds);
        putnams(fs, sds, snds, page - page % 24, page, nams);
    }
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_DrawOnePage)->Unit(benchmark::kMicrosecond);

}  // namespace
