#pragma once

// Resource ids of the executable, shared by sotomin.rc and the code that loads them. Plain
// macros, as the resource compiler reads this header too.

// The executable file's icon, as the shell shows it. The windows take theirs from the same
// picture's bytes (icon_data.h), which the program hands to the widget layer.
#define IDI_SOTOMIN 1

// The application manifest, under the id the loader looks for in an executable.
#define IDR_MANIFEST 1

// The licences of the program and of the runtime parts linked into it, as text: the notices
// that their licences ask to go with every copy of the executable.
#define IDR_NOTICES 1
