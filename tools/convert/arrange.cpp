#include "convert/arrange.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

namespace {

constexpr uint32_t NONE = UINT32_MAX;

// The sounding notes by pitch, each pitch's by their start: of several at
// one pitch (held in two tracks) the one struck last is heard.
using soundingset = std::map<double, std::set<std::pair<int64_t, uint32_t>>>;

uint32_t heard(soundingset::const_iterator it)
{
    return it->second.rbegin()->second;
}

// The note between the lowest and the highest sounding (there are at least
// three pitches) nearest to the pitch.
uint32_t nearestmiddle(const soundingset& sounding, double pitch)
{
    const auto first = sounding.begin(), last = std::prev(sounding.end());
    auto it = sounding.lower_bound(pitch);
    if (it == sounding.end() || it == last)
        it = std::prev(last);
    if (it == first)
        it = std::next(first);
    const auto below = std::prev(it);
    if (below != first && std::abs(pitch - below->first) < std::abs(it->first - pitch))
        it = below;
    return heard(it);
}

class sweep {
public:
    sweep(const std::vector<heardnote>& notes, int voices)
        : notes_(notes), voices_(voices), heard_(notes.size()), rank_(notes.size())
    {
        out_.voice.resize(size_t(voices));
        last_.fill(NAN);
        playing_.fill(NONE);
    }

    arrangement run()
    {
        std::vector<uint32_t> bystart(notes_.size()), byend(notes_.size());
        for (uint32_t k = 0; k < notes_.size(); k++)
            bystart[k] = byend[k] = k;
        std::stable_sort(bystart.begin(), bystart.end(),
                         [&](uint32_t a, uint32_t b) { return notes_[a].start < notes_[b].start; });
        std::stable_sort(byend.begin(), byend.end(),
                         [&](uint32_t a, uint32_t b) { return notes_[a].end < notes_[b].end; });
        size_t s = 0, e = 0;
        std::vector<uint32_t> struck;
        while (s < bystart.size() || e < byend.size()) {
            const int64_t t = s < bystart.size() ? std::min(notes_[bystart[s]].start, notes_[byend[e]].end)
                                                 : notes_[byend[e]].end;
            for (; e < byend.size() && notes_[byend[e]].end == t; e++) {
                const heardnote& n = notes_[byend[e]];
                const auto it = sounding_.find(n.pitch);
                it->second.erase({n.start, byend[e]});
                if (it->second.empty())
                    sounding_.erase(it);
            }
            struck.clear();
            for (; s < bystart.size() && notes_[bystart[s]].start == t; s++) {
                sounding_[notes_[bystart[s]].pitch].insert({t, bystart[s]});
                struck.push_back(bystart[s]);
            }
            choose(t, struck);
        }
        for (uint32_t n = 0; n < notes_.size(); n++)
            if (!heard_[n])
                out_.dropped[rank_[n]]++;
        return out_;
    }

private:
    // Which note each voice plays from t on.
    void choose(int64_t t, const std::vector<uint32_t>& struck)
    {
        std::array<uint32_t, 3> want;
        want.fill(NONE);
        if (sounding_.empty()) {
        } else if (voices_ == 1) {
            want[0] = heard(std::prev(sounding_.end()));
        } else if (sounding_.size() == 1) {
            want[alonevoice(heard(sounding_.begin()))] = heard(sounding_.begin());
        } else {
            want[0] = heard(std::prev(sounding_.end()));
            want[2] = heard(sounding_.begin());
            if (sounding_.size() >= 3)
                want[1] = middle(struck);
        }
        for (int v = 0; v < voices_; v++)
            if (want[size_t(v)] != playing_[size_t(v)])
                play(v, t, want[size_t(v)]);
        // A note not heard at its start may still be heard later.
        for (uint32_t n : struck) {
            const double p = notes_[n].pitch;
            rank_[n] = voices_ == 1 || p >= sounding_.rbegin()->first ? 0 : p <= sounding_.begin()->first ? 2 : 1;
        }
    }

    // The voice of a note sounding alone: the one playing it, else the one
    // whose last note is nearest, else voice 1.
    int alonevoice(uint32_t n) const
    {
        int best = -1;
        for (int v = 0; v < 3; v++) {
            if (playing_[size_t(v)] == n)
                return v;
            const double d = std::abs(last_[size_t(v)] - notes_[n].pitch);
            if (!std::isnan(d) && (best < 0 || d < std::abs(last_[size_t(best)] - notes_[n].pitch)))
                best = v;
        }
        return std::max(best, 0);
    }

    // Voice 2's note among those between the lowest and the highest: a new
    // one nearest its line, else the one it plays, else the nearest.
    uint32_t middle(const std::vector<uint32_t>& struck) const
    {
        const double top = sounding_.rbegin()->first, bottom = sounding_.begin()->first;
        const double line = std::isnan(last_[1]) ? std::prev(sounding_.end(), 2)->first : last_[1];
        auto inside = [&](uint32_t n) {
            const auto it = sounding_.find(notes_[n].pitch);
            return it != sounding_.end() && heard(it) == n && notes_[n].pitch < top && notes_[n].pitch > bottom;
        };
        uint32_t best = NONE;
        for (uint32_t n : struck)
            if (inside(n) && (best == NONE || std::abs(notes_[n].pitch - line) < std::abs(notes_[best].pitch - line)))
                best = n;
        if (best != NONE)
            return best;
        if (playing_[1] != NONE && inside(playing_[1]))
            return playing_[1];
        return nearestmiddle(sounding_, line);
    }

    void play(int v, int64_t t, uint32_t n)
    {
        std::vector<piece>& line = out_.voice[size_t(v)];
        if (playing_[size_t(v)] != NONE)
            line.back().end = t;
        playing_[size_t(v)] = n;
        if (n == NONE)
            return;
        const bool struck = notes_[n].start == t;
        line.push_back({t, notes_[n].end, n, struck});
        last_[size_t(v)] = notes_[n].pitch;
        if (!heard_[n]) {
            heard_[n] = true;
            out_.kept[size_t(v)]++;
        }
    }

    const std::vector<heardnote>& notes_;
    const int voices_;
    std::vector<bool> heard_;
    std::vector<uint8_t> rank_;  // the voice a note ranked into when struck
    soundingset sounding_;
    std::array<uint32_t, 3> playing_;
    std::array<double, 3> last_;
    arrangement out_;
};

}  // namespace

arrangement arrange(const std::vector<heardnote>& notes, int voices)
{
    return sweep(notes, voices).run();
}
