#pragma once

// The cards shown at the end of an over and of an innings: the batting card leads to the
// bowling card, which leads to the bowler choice and, now and then, the partnerships.
#include "commentary/batting_card.h"
#include "commentary/bowling_card.h"
#include "commentary/partnerships.h"
