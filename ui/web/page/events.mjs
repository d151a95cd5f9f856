// The queue of what the player did, which the program's event loop takes in order, and the one
// place where the program waits: suspended while the queue is empty.
const queued = [];
let wake = null;  // set while the program waits for an event

// An event of the player's; the program wakes if it waits.
export function queue(kind, target, button, x, y) {
  queued.push([kind, target, button | 0, x | 0, y | 0]);
  if (wake) {
    const wakeUp = wake;
    wake = null;
    wakeUp();
  }
}

// An event of the program's own, behind those of the player: the program is awake to post it.
export function post(kind, target) {
  queued.push([kind, target, 0, 0, 0]);
}

// The oldest event as [kind, target, button, x, y], or undefined when there is none.
export function takeEvent() {
  return queued.shift();
}

// Calls wakeUp once an event is queued: at once if one is.
export function whenEventQueued(wakeUp) {
  if (queued.length > 0) {
    wakeUp();
  } else {
    wake = wakeUp;
  }
}
