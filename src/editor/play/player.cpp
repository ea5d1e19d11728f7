#include "editor/play/player.h"

#include <algorithm>
#include <utility>

player::player(song s, const sounddevice& dev, unsigned voices, soundout& to, playview* v)
    : tune(std::move(s)), device(dev), out(to), view(v)
{
    voices &= dev.voices;
    for (int k = 0; k < 3; k++) {
        played[k] = voices >> k & 1;
        last[k] = static_cast<uint16_t>(tune.voice[k].size());
        // As the games read a voice: a record of duration FF FF, which the
        // editor reads as a note when bytes follow the mark, ends it.
        if (dev.asgames)
            last[k] = static_cast<uint16_t>(
                std::find_if(tune.voice[k].begin(), tune.voice[k].end(),
                             [](const sndtyp& n) { return n.duration == 0xFFFF; }) -
                tune.voice[k].begin());
    }
    noiseplayed = voices >> 3 & 1;
    // The channels of the voices not played stay shut, whatever the played
    // notes send.
    if (dev.asgames)
        out.gate.mute(static_cast<uint8_t>(~voices & 0xF));
}

void player::fromstart()
{
    for (int v = 0; v < 3; v++) {
        if (!played[v])
            continue;
        at[v] = 1;
        if (view)
            view->placed(v, 1);
    }
}

void player::fromnote(int from, uint16_t position)
{
    // The start point: the length of the notes before that position.
    uint32_t s = 0;
    for (int i = 1; i < position; i++)
        s += tune.voice[from][i - 1].duration;
    at[from] = position;
    for (int v = 0; v < 3; v++) {
        if (!played[v] || v == from)
            continue;
        uint32_t elapsed = 0;
        at[v] = 1;
        while (elapsed < s && at[v] <= last[v]) {
            elapsed += tune.voice[v][at[v] - 1].duration;
            if (elapsed > s) // the start point lies inside this note
                timeleft[v] = static_cast<uint16_t>(elapsed - s);
            else
                at[v]++;
        }
        if (view)
            view->placed(v, at[v]);
        if (timeleft[v] > 0) {
            sound(v, tune.voice[v][at[v] - 1]);
            started[v] = true;
        }
    }
    if (!noiseplayed)
        return;
    // The noise voice from the same moment, its note cut short as well.
    const std::vector<sndtyp>& noise = tune.voice[3];
    uint32_t e = 0;
    for (; noiseat < noise.size() && e + noise[noiseat].duration <= s; noiseat++)
        e += noise[noiseat].duration;
    if (noiseat < noise.size() && e < s) {
        sound(3, noise[noiseat]);
        noiseleft = static_cast<uint16_t>(e + noise[noiseat].duration - s);
        noiseat++;
    }
}

void player::sound(int v, const sndtyp& note)
{
    device.sound(out, note, v + 1);
    if (view)
        view->sounded(v, note);
}

bool player::ended(int v) const
{
    return at[v] > last[v] || (started[v] && at[v] == last[v]);
}

// As the games did: a voice's channel is silenced once, at the tick its
// last note ends, before the notes that start then, since one of them may
// name that channel.
void player::silenceended()
{
    for (int v = 0; v < 3; v++) {
        if (played[v] && !silenced[v] && timeleft[v] == 0 && ended(v)) {
            device.silence(out, v);
            silenced[v] = true;
        }
    }
    if (noiseplayed && !noiseended && noiseleft == 0 && noiseat >= tune.voice[3].size()) {
        device.silence(out, 3);
        noiseended = true;
    }
}

void player::advancenoise()
{
    if (!noiseplayed || noiseleft != 0 || noiseat >= tune.voice[3].size())
        return;
    sound(3, tune.voice[3][noiseat]);
    noiseleft = tune.voice[3][noiseat].duration;
    noiseat++;
}

void player::pass()
{
    if (device.asgames)
        silenceended();
    for (int v = 0; v < 3; v++) {
        if (!played[v] || timeleft[v] != 0 || at[v] > last[v])
            continue;
        const bool leaving = started[v];
        if (leaving)
            at[v]++;
        if (view)
            view->reached(v, leaving);
        if (at[v] <= last[v]) {
            const sndtyp& note = tune.voice[v][at[v] - 1];
            sound(v, note);
            timeleft[v] = note.duration;
        }
        started[v] = true;
    }
    advancenoise();
}

bool player::passed()
{
    for (int v = 0; v < 3; v++)
        if (played[v] && timeleft[v] > 0)
            timeleft[v]--;
    if (noiseleft > 0)
        noiseleft--;
    bool playing = false;
    for (int v = 0; v < 3; v++) {
        if (!played[v])
            continue;
        if (at[v] > last[v] && timeleft[v] == 0 && !device.asgames)
            device.silence(out, v);
        if (at[v] <= last[v] || timeleft[v] > 0)
            playing = true;
    }
    if (noiseplayed && (noiseat < tune.voice[3].size() || noiseleft > 0))
        playing = true;
    return playing;
}

void player::finish()
{
    // A note may have named a channel of a voice that is not played: the
    // tone chip falls silent on all four.
    if (device.asgames) {
        for (int ch = 0; ch < 4; ch++)
            device.silence(out, ch);
        out.gate.mute(0);
    }
    for (int v = 0; v < 3; v++) {
        if (!played[v])
            continue;
        device.silence(out, v);
        if (view)
            view->finished(v);
    }
}

uint64_t player::length() const
{
    auto ticks = [](auto from, auto to) {
        uint64_t t = 0;
        for (; from != to; ++from)
            t += std::max<uint16_t>(from->duration, 1);
        return t;
    };
    uint64_t longest = noiseplayed ? ticks(tune.voice[3].begin(), tune.voice[3].end()) : 0;
    for (int v = 0; v < 3; v++)
        if (played[v])
            longest = std::max(longest, ticks(tune.voice[v].begin(), tune.voice[v].begin() + last[v]));
    return longest;
}
