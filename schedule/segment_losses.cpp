#include "schedule/segment_losses.h"
