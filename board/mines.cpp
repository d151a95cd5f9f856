#include "board/mines.h"
