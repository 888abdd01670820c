#include "carving/engine_state.h"

void free_ole_work(EngineState* state) { state->ole_work = nullptr; }
