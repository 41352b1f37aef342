#include "schedule/sizing.h"
