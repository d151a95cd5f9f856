#pragma once

// Resource ids of the executable, shared by sotomin.rc and the code that loads them. Plain
// macros, as the resource compiler reads this header too.

// The program's icon: the main window's title bar and the executable itself. The widget layer
// loads it by this id (ui/win32).
#define IDI_SOTOMIN 1

// The application manifest, under the id the loader looks for in an executable.
#define IDR_MANIFEST 1
