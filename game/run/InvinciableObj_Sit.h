#pragma once
// The invincibility mark that belongs to the girl's sitting pose.
#include "game/run/InvinciableObj.h"

class InvinciableObj_Sit : public InvinciableObj {};
