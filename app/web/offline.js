// Registers the worker that keeps the page for offline play (sw.js) once the page has loaded and
// shown its first board, so that neither the first visit's load nor its start waits for the
// worker fetching the files it keeps, nor for the browser's navigator, which the page first asks
// for here. Runs as the program's module is loaded (--pre-js), which may be before or after the
// page's load event.
(function() {
  function AfterTheFirstBoard() {
    new PerformanceObserver(function(marks, observer) {
      if (marks.getEntriesByName('sotomin-first-frame').length === 0) return;
      observer.disconnect();
      if (!('serviceWorker' in navigator)) return;
      navigator.serviceWorker.register('sw.js').catch(function(error) {
        console.warn('no offline play: ' + error.message);
      });
    }).observe({type: 'mark', buffered: true});
  }
  if (document.readyState === 'complete') {
    AfterTheFirstBoard();
  } else {
    addEventListener('load', AfterTheFirstBoard);
  }
})();
