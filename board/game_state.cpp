#include "board/game_state.h"
