/*
 * Forwards the sound drivers' port, speaker and delay calls to the platform layer through one
 * stateless object that callers share.
 */
#include "sound/soundports.h"

#include "platform/platform.h"

namespace {

class platformports : public soundports {
public:
    void write(uint16_t port, uint8_t value) override { plat_port_write(port, value); }
    uint8_t read(uint16_t port) override { return plat_port_read(port); }
    void speakeron(unsigned hz) override { plat_speaker_on(hz); }
    void speakeroff() override { plat_speaker_off(); }
    void delay(unsigned ms) override { plat_delay(ms); }
};

}  // namespace

soundports& machineports()
{
    // Built on the first call and kept until exit, so the reference stays valid.
    static platformports ports;
    return ports;
}
