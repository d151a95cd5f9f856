#include "board/cell_store.h"
