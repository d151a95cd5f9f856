#pragma once

// <windows.h> as the widget layer includes it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

// The widget layer's Application::MessageBox and the canvas's TextOut share their names with
// these macros, which would rename them to their W functions. Code here calls the W functions.
#undef MessageBox
#undef TextOut
