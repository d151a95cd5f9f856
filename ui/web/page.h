#pragma once

#include <cstdint>

// The page's side of the web backend: the functions of page.js that build the windows as page
// elements and draw on their canvases, and the queue through which the page's events come back.
// Every window, control, menu item and message box is named by a number the program chooses.
// Texts are UTF-8. The page's modules take the names of the numbers below from this file (the
// build generates page_names.mjs from it).
extern "C" {

// What the player did, as the page queues it.
enum PageEventKind : std::int32_t {
  PageMouseDown = 1,  // target: a form; button, x and y in client pixels
  PageMouseUp = 2,
  PageClick = 3,      // target: a button
  PageCommand = 4,    // target: a menu item
  PageCloseBox = 5,   // target: a form
  PageBoxClosed = 6,  // target: a message box
  PageTask = 7,       // target: a task the program posted to itself
  PagePaint = 8,      // target: a form the page shows anew
};

// The mouse's buttons, as the page numbers them.
enum PageMouseButton : std::int32_t {
  PageLeftButton = 0,
  PageMiddleButton = 1,
  PageRightButton = 2,
};

struct PageEvent {
  std::int32_t kind = 0;
  std::int32_t target = 0;
  std::int32_t button = PageLeftButton;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The page's title, which names it in the browser's tab and task bar.
void web_set_title(const char* title);

// Windows. A form is created hidden at its screen position, with the client size given and
// room for a menu bar once it has a menu.
void web_form_create(std::int32_t form, const char* caption, std::int32_t clientWidth,
                     std::int32_t clientHeight, std::int32_t left, std::int32_t top,
                     const char* fontFamily, std::int32_t fontHeight, const std::uint8_t* png,
                     std::int32_t pngSize);
void web_form_destroy(std::int32_t form);
// A modal form stands over the page, which takes no input meanwhile.
void web_form_show(std::int32_t form, std::int32_t modal);
void web_form_hide(std::int32_t form);
// The page's icon is the main window's.
void web_form_set_main(std::int32_t form);
void web_form_set_client_size(std::int32_t form, std::int32_t width, std::int32_t height);
std::int32_t web_form_client_width(std::int32_t form);
std::int32_t web_form_client_height(std::int32_t form);
void web_form_set_position(std::int32_t form, std::int32_t left, std::int32_t top);
std::int32_t web_form_left(std::int32_t form);
std::int32_t web_form_top(std::int32_t form);
// The visible part of the page, in page pixels at the page's own scale, without the browser's
// scroll bars: left, top, width, height. It is the screen's, whatever windows are shown: a
// window larger than it is shown scaled down to fit, its sizes and coordinates unchanged.
void web_work_area(std::int32_t* rect);
// The page's device pixels to a page pixel: 1 on a classic screen, more on a dense one or when
// zoomed in. A change queues PagePaint for every form.
double web_device_pixel_ratio();
// Puts part of the client area's image on the screen; the pixels are the whole area's, in the
// device's pixels at the ratio given, which the form's canvas takes as its own, with its size.
void web_form_put_image(std::int32_t form, const std::uint8_t* pixels, std::int32_t width,
                        std::int32_t height, double ratio, std::int32_t x, std::int32_t y,
                        std::int32_t dirtyWidth, std::int32_t dirtyHeight);

// Controls on a form's client area, in tab order of their creation.
enum PageControlKind : std::int32_t {
  PageButton = 1,
  PagePanel = 2,
  PageLabel = 3,
  PageEdit = 4,
};
inline constexpr std::int32_t PageDefaultButton = 1;  // Enter presses it
inline constexpr std::int32_t PageLoweredBevel = 2;

void web_control_create(std::int32_t form, std::int32_t control, std::int32_t kind,
                        std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height, const char* text, const char* hint,
                        std::int32_t flags);
void web_control_set_bounds(std::int32_t control, std::int32_t left, std::int32_t top,
                            std::int32_t width, std::int32_t height);
void web_control_set_text(std::int32_t control, const char* text);
// An edit's text as the player left it, in memory the caller frees.
char* web_control_text(std::int32_t control);

// The menu bar's drop-downs (parent 0) and the commands and separators in them (parent: a
// drop-down).
void web_menu_add(std::int32_t form, std::int32_t parent, std::int32_t item, const char* caption,
                  std::int32_t separator);
void web_menu_set_checked(std::int32_t item, std::int32_t checked);

// Text in the form's font: its box (width, height) in page pixels, and drawing it on the back
// colour into the client area's device pixels, clipped to them: its box there, and the font
// scaled by the device pixel ratio.
void web_text_extent(std::int32_t form, const char* text, std::int32_t* size);
void web_text_draw(std::int32_t form, std::uint8_t* pixels, std::int32_t width, std::int32_t height,
                   std::int32_t boxLeft, std::int32_t boxTop, std::int32_t boxWidth,
                   std::int32_t boxHeight, double ratio, const char* text, std::uint32_t fontColor,
                   std::uint32_t backColor);

enum PageMessageIcon : std::int32_t {
  PageNoIcon = 0,
  PageErrorIcon = 1,
  PageInformationIcon = 2,
};

// A message box over the page, with an icon of those above. Closing it queues PageBoxClosed and
// takes it off the page.
void web_message_box_open(std::int32_t box, const char* text, const char* caption,
                          std::int32_t icon, std::int32_t taskModal);

// Suspends the program until the page has an event queued (the one blocking call).
void web_wait_event();
// Takes the oldest event; false when there is none.
std::int32_t web_take_event(PageEvent* event);
// Queues an event of the program's own, behind those of the player.
void web_post_event(std::int32_t kind, std::int32_t target);

// The program has ended: the page says so.
void web_program_ended(std::int32_t exitCode);
}
