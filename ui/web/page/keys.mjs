// The keys as the page reads them from the browser's events.

// WebKitGTK names Tab pressed with Shift "Unidentified" (GTK's left tab): its code is still Tab's.
export function isTab(event) {
  return event.key === 'Tab' || event.code === 'Tab';
}
