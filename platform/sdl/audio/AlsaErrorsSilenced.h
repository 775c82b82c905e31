#pragma once
// While it lives, ALSA's library prints nothing of its own to standard error. Opening the audio
// device on a machine without a sound card makes ALSA print a dozen lines of its configuration
// errors; the one warning the platform logs says all that matters. ALSA is reached through the
// loader (SDL loads it the same way), so the build needs no ALSA headers and a system without ALSA
// changes nothing.
namespace sdlplatform {

class AlsaErrorsSilenced {
public:
    AlsaErrorsSilenced();
    // ALSA's own error printing again.
    ~AlsaErrorsSilenced();
    AlsaErrorsSilenced(const AlsaErrorsSilenced&) = delete;
    AlsaErrorsSilenced& operator=(const AlsaErrorsSilenced&) = delete;

private:
    void* library_ = nullptr;
};

}  // namespace sdlplatform
