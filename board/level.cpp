#include "board/level.h"
