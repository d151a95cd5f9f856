// The last of game.js (--post-js): the page sees that its script came whole and ran.
window.sotominScriptRan = true;
