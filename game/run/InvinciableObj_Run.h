#pragma once
// The invincibility mark that belongs to the girl's running pose.
#include "game/run/InvinciableObj.h"

class InvinciableObj_Run : public InvinciableObj {};
