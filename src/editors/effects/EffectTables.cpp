#include "editors/effects/EffectTables.h"
