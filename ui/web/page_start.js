// Runs before the program's module loads. A page that cannot start the program (its module
// missing, cut short or refused by the browser, or a browser without WebAssembly) shows, in place
// of its loading notice, the notice of its template `sotomin-failed`. Once the main window is up
// the loading notice is gone, and a later failure is not the page's to tell.
Module['onAbort'] = function() {
  var loading = document.getElementById('sotomin-loading');
  var failed = document.getElementById('sotomin-failed');
  if (loading && failed) loading.replaceWith(failed.content.cloneNode(true));
};
