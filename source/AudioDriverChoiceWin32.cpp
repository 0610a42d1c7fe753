#include "AudioDriverChoice.h"

// Windows's drivers open or fail without printing: OpenAL Soft's own choice stands.
void AudioDriverChoice::BeforeFirstDevice() {}
