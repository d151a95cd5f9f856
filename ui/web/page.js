// The program's imports from the page (declared in page.h), bound to the page's modules (page/,
// bundled by the build as $Page): here the program's memory is read and written, its strings
// decoded, and its wait suspended; the modules take and give plain values.
var LibrarySotominPage = {
  web_set_title: function(title) {
    Page.setTitle(UTF8ToString(title));
  },

  web_form_create: function(id, caption, clientWidth, clientHeight, left, top, family, fontHeight,
                            png, pngSize) {
    Page.createForm(id, UTF8ToString(caption), clientWidth, clientHeight, left, top,
                    UTF8ToString(family), fontHeight, HEAPU8.subarray(png, png + pngSize));
  },

  web_form_destroy: function(id) {
    Page.destroyForm(id);
  },

  web_form_show: function(id, modal) {
    Page.showForm(id, modal !== 0);
  },

  web_form_hide: function(id) {
    Page.hideForm(id);
  },

  web_form_set_main: function(id) {
    Page.setMainForm(id);
  },

  web_form_set_client_size: function(id, width, height) {
    Page.setClientSize(id, width, height);
  },

  web_form_client_width: function(id) {
    return Page.formClientWidth(id);
  },

  web_form_client_height: function(id) {
    return Page.formClientHeight(id);
  },

  web_form_set_position: function(id, left, top) {
    Page.setPosition(id, left, top);
  },

  web_form_left: function(id) {
    return Page.formLeft(id);
  },

  web_form_top: function(id) {
    return Page.formTop(id);
  },

  // Whatever the windows shown: they are scaled to the area, never the area to them.
  web_work_area: function(rect) {
    var area = Page.visibleArea();
    HEAP32.set([area.left, area.top, area.width, area.height], rect >> 2);
  },

  web_device_pixel_ratio: function() {
    return Page.pageRatio();
  },

  web_form_put_image: function(id, pixels, width, height, ratio, x, y, dirtyWidth, dirtyHeight) {
    Page.putImage(id, HEAPU8, pixels, width, height, ratio, x, y, dirtyWidth, dirtyHeight);
  },

  web_control_create: function(form, id, kind, left, top, width, height, text, hint, flags) {
    Page.addControl(form, id, kind, left, top, width, height, UTF8ToString(text),
                    UTF8ToString(hint), flags);
  },

  web_control_set_bounds: function(id, left, top, width, height) {
    Page.setControlBounds(id, left, top, width, height);
  },

  web_control_set_text: function(id, text) {
    Page.setControlText(id, UTF8ToString(text));
  },

  web_control_text__deps: ['malloc'],
  web_control_text: function(id) {
    var text = Page.controlText(id);
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },

  web_menu_add: function(form, parent, id, caption, separator) {
    Page.addMenu(form, parent, id, UTF8ToString(caption), separator !== 0);
  },

  web_menu_set_checked: function(id, checked) {
    Page.setChecked(id, checked !== 0);
  },

  web_text_extent: function(form, text, size) {
    var extent = Page.textExtent(form, UTF8ToString(text));
    if (extent) HEAP32.set(extent, size >> 2);
  },

  web_text_draw: function(form, pixels, width, height, x, y, boxWidth, boxHeight, ratio, text,
                          fontColor, backColor) {
    Page.drawText(form, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height, x, y,
                  boxWidth, boxHeight, ratio, UTF8ToString(text), fontColor, backColor);
  },

  web_message_box_open: function(id, text, caption, icon, taskModal) {
    Page.openMessageBox(id, UTF8ToString(text), UTF8ToString(caption), icon, taskModal !== 0);
  },

  web_wait_event: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Page.whenEventQueued(wakeUp);
    });
  },

  web_take_event: function(event) {
    var next = Page.takeEvent();
    if (!next) return 0;
    HEAP32.set(next, event >> 2);
    return 1;
  },

  web_post_event: function(kind, target) {
    Page.post(kind, target);
  },

  web_program_ended: function(exitCode) {
    Page.programEnded(exitCode);
  },
};

autoAddDeps(LibrarySotominPage, '$Page');
mergeInto(LibraryManager.library, LibrarySotominPage);
