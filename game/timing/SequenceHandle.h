#pragma once
// A caller's handle on a started timed sequence; empty when none was started.
#include "engine/core/Routine.h"

using SequenceHandle = eng::RoutineHandle;
