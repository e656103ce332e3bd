// Alone in its file: the combat module links this record and the sound
// channels without the rest of the engine's state.
#include "engine/state/sounds.h"

GaugeSoundState GaugeSound;
