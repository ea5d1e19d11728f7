// One playing of a song on a sound device, a pass at a time: which note of
// each voice sounds in each pass, and what the device is sent for it (FM
// writes through the note sounding, speaker tones, the tone chip's bytes as
// the games sent them). It knows no screen and no clock: whoever runs it
// lets each pass last the device's pass length (passstart), and whoever
// shows the playing listens through a playview.
#pragma once

#include <array>
#include <cstdint>

#include "editor/play/devices.h"
#include "editor/song/codec.h"

// Told as the voices' positions move and their notes sound; a listener
// takes what it needs. Voice is 0 to 2 (3 the noise voice where it is
// named), a position 1-based (one past the last note is the end position).
class playview {
public:
    virtual ~playview() = default;
    // Before anything sounds: the voice plays from its note at position.
    virtual void placed(int, uint16_t) {}
    // In a pass: the voice reaches its next note, after it leaves the one
    // it was on when leaving is true; the note sounds right after.
    virtual void reached(int, bool) {}
    // A note of the voice (3: the noise voice) is sent to the device.
    virtual void sounded(int, const sndtyp&) {}
    // At the end: the voice's channel has been silenced.
    virtual void finished(int) {}
};

class player {
public:
    // played: bit v - 1 for voice v, bit 3 the noise voice; only the
    // voices the device plays count.
    player(song tune, const sounddevice& device, unsigned played, soundout& out, playview* view = nullptr);

    // From the first note of every voice played.
    void fromstart();
    // From the moment at which voice from's note at position (1-based; one
    // past its last is its end) begins, whether or not that voice is
    // played: the other voices start inside the note sounding then, for
    // what is left of it.
    void fromnote(int from, uint16_t position);

    // Starts the notes that begin in this pass (on a device that plays as
    // the games did, after silencing the voices that ended).
    void pass();
    // The pass has lasted its length: the notes count it. False once every
    // voice played has ended. A device that plays as the editor does
    // silences an ended voice again in every pass.
    bool passed();
    // Silences every voice played (on the tone chip all four channels
    // first, and its channels are no longer kept shut).
    void finish();

    // The passes until the last voice played ends, a note of 0 ticks
    // lasting one.
    uint64_t length() const;

private:
    bool ended(int v) const;
    void silenceended();
    void advancenoise();
    void sound(int v, const sndtyp& note);

    const song tune;
    const sounddevice& device;
    soundout& out;
    playview* const view;

    // Per tone voice (index voice - 1).
    std::array<bool, 3> played{};
    std::array<uint16_t, 3> last{};      // the notes it plays: up to its end mark as the games read it
    std::array<uint16_t, 3> at{};        // position of its current note, 1-based
    std::array<bool, 3> started{};       // a note of it has been started
    std::array<uint16_t, 3> timeleft{};  // passes the sounding note still lasts
    std::array<bool, 3> silenced{};      // as the games: its channel silenced at its end
    // The noise voice, on a device that plays it.
    bool noiseplayed = false;
    size_t noiseat = 0;       // the next note to start
    uint16_t noiseleft = 0;   // passes the sounding noise note still lasts
    bool noiseended = false;  // its channel is silenced
};
