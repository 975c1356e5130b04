#include "ChartText.h"
