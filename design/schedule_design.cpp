#include "design/schedule_design.h"
