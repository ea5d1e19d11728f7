#include "sound/sb.h"

#include "platform/platform.h"

const FMInstrument defaultinstrument = {
    {0x22, 0x21}, {0x59, 0x3F}, {0xFF, 0xFF}, {0x03, 0x0F}, {0x02, 0x00}, 0x00};

// Offset of the first operator of a channel; the second is 3 above it.
static int op(int channel)
{
    return channel % 3 + 8 * (channel / 3);
}

// The ignored status reads are the chip's required pause after selecting a
// register and after writing its value.
void WriteFM(unsigned char reg, unsigned char value)
{
    plat_port_write(ADLIB_FM_ADDRESS, reg);
    for (int i = 0; i < 6; i++)
        plat_port_read(ADLIB_FM_ADDRESS);
    plat_port_write(ADLIB_FM_DATA, value);
    for (int i = 0; i < 35; i++)
        plat_port_read(ADLIB_FM_ADDRESS);
}

int ReadFM()
{
    return plat_port_read(ADLIB_FM_ADDRESS);
}

int AdlibExists()
{
    WriteFM(0x04, 0x60);
    WriteFM(0x04, 0x80);
    int stat1 = ReadFM();
    WriteFM(0x02, 0xFF);
    WriteFM(0x04, 0x21);
    // Timer 1 overflows after 80 us; a millisecond is the finest wait we have.
    plat_delay(1);
    int stat2 = ReadFM();
    WriteFM(0x04, 0x60);
    WriteFM(0x04, 0x80);
    return (stat1 & 0xE0) == 0x00 && (stat2 & 0xE0) == 0xC0 ? 1 : 0;
}

void fmreset()
{
    for (int reg = MIN_REGISTER; reg <= MAX_REGISTER; reg++)
        WriteFM(static_cast<unsigned char>(reg), 0x00);
    WriteFM(0x01, 0x20); // waveform selection on
    WriteFM(0xBD, 0x20); // rhythm mode, no drums keyed
}

void FMReset()
{
    fmreset();
    for (int channel = 0; channel < 3; channel++)
        FMSetVoice(channel, &defaultinstrument);
}

void FMSetVoice(int voiceNum, const FMInstrument* ins)
{
    int o = op(voiceNum);
    WriteFM(0x20 + o, ins->SoundCharacteristic[0]);
    WriteFM(0x23 + o, ins->SoundCharacteristic[1]);
    WriteFM(0x40 + o, ins->Level[0]);
    WriteFM(0x43 + o, ins->Level[1]);
    WriteFM(0x60 + o, ins->AttackDecay[0]);
    WriteFM(0x63 + o, ins->AttackDecay[1]);
    WriteFM(0x80 + o, ins->SustainRelease[0]);
    WriteFM(0x83 + o, ins->SustainRelease[1]);
    WriteFM(0xE0 + o, ins->WaveSelect[0]);
    WriteFM(0xE3 + o, ins->WaveSelect[1]);
    WriteFM(0xC0 + voiceNum, ins->Feedback);
}

// Replaces the carrier's whole level register.
void FMSetVolume(int voiceNum, int vol)
{
    WriteFM(0x43 + op(voiceNum), vol & 0xFF);
}

void FMKeyOn(int voice, int freq, unsigned char octave)
{
    WriteFM(0xA0 + voice, freq & 0xFF);
    WriteFM(0xB0 + voice, (0x20 | (octave << 2) | ((freq >> 8) & 0x03)) & 0xFF);
}

// Key-on bit, block and high frequency bits cleared: the note is released.
void FMKeyOff(int voice)
{
    WriteFM(0xB0 + voice, 0x00);
}
