#include "board/rules.h"
