#include "AudioDriverChoice.h"

// Windows has no ALSA to print: OpenAL Soft's own choice of driver stands.
void AudioDriverChoice::BeforeFirstDevice() {}
