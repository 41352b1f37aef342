#include "schedule/schedule_csv.h"
