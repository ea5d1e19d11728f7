#include "sound/sb.h"

const FMInstrument defaultinstrument = {
    {0x22, 0x21}, {0x59, 0x3F}, {0xFF, 0xFF}, {0x03, 0x0F}, {0x02, 0x00}, 0x00};

// Offset of the first operator of a channel; the second is 3 above it.
static int op(int channel)
{
    return channel % 3 + 8 * (channel / 3);
}

// The ignored status reads are the chip's required pause after selecting a
// register and after writing its value.
void WriteFM(soundports& io, unsigned char reg, unsigned char value)
{
    io.write(ADLIB_FM_ADDRESS, reg);
    for (int i = 0; i < 6; i++)
        io.read(ADLIB_FM_ADDRESS);
    io.write(ADLIB_FM_DATA, value);
    for (int i = 0; i < 35; i++)
        io.read(ADLIB_FM_ADDRESS);
}

int ReadFM(soundports& io)
{
    return io.read(ADLIB_FM_ADDRESS);
}

int AdlibExists(soundports& io)
{
    WriteFM(io, 0x04, 0x60);
    WriteFM(io, 0x04, 0x80);
    int stat1 = ReadFM(io);
    WriteFM(io, 0x02, 0xFF);
    WriteFM(io, 0x04, 0x21);
    // Timer 1 overflows after 80 us; a millisecond is the finest wait we have.
    io.delay(1);
    int stat2 = ReadFM(io);
    WriteFM(io, 0x04, 0x60);
    WriteFM(io, 0x04, 0x80);
    return (stat1 & 0xE0) == 0x00 && (stat2 & 0xE0) == 0xC0 ? 1 : 0;
}

void fmreset(soundports& io)
{
    for (int reg = MIN_REGISTER; reg <= MAX_REGISTER; reg++)
        WriteFM(io, static_cast<unsigned char>(reg), 0x00);
    WriteFM(io, 0x01, 0x20); // waveform selection on
    WriteFM(io, 0xBD, 0x20); // rhythm mode, no drums keyed
}

void FMReset(soundports& io)
{
    fmreset(io);
    for (int channel = 0; channel < 3; channel++)
        FMSetVoice(io, channel, &defaultinstrument);
}

void FMSetVoice(soundports& io, int voiceNum, const FMInstrument* ins)
{
    int o = op(voiceNum);
    WriteFM(io, 0x20 + o, ins->SoundCharacteristic[0]);
    WriteFM(io, 0x23 + o, ins->SoundCharacteristic[1]);
    WriteFM(io, 0x40 + o, ins->Level[0]);
    WriteFM(io, 0x43 + o, ins->Level[1]);
    WriteFM(io, 0x60 + o, ins->AttackDecay[0]);
    WriteFM(io, 0x63 + o, ins->AttackDecay[1]);
    WriteFM(io, 0x80 + o, ins->SustainRelease[0]);
    WriteFM(io, 0x83 + o, ins->SustainRelease[1]);
    WriteFM(io, 0xE0 + o, ins->WaveSelect[0]);
    WriteFM(io, 0xE3 + o, ins->WaveSelect[1]);
    WriteFM(io, 0xC0 + voiceNum, ins->Feedback);
}

// Replaces the carrier's whole level register.
void FMSetVolume(soundports& io, int voiceNum, int vol)
{
    WriteFM(io, 0x43 + op(voiceNum), vol & 0xFF);
}

void FMKeyOn(soundports& io, int voice, int freq, unsigned char octave)
{
    WriteFM(io, 0xA0 + voice, freq & 0xFF);
    WriteFM(io, 0xB0 + voice, (0x20 | (octave << 2) | ((freq >> 8) & 0x03)) & 0xFF);
}

// Key-on bit, block and high frequency bits cleared: the note is released.
void FMKeyOff(soundports& io, int voice)
{
    WriteFM(io, 0xB0 + voice, 0x00);
}
