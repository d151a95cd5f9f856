// What the program named by its numbers: its forms, their controls, and their menus' drop-downs
// and items, each the page's record of it.
export const forms = {};
export const controls = {};
export const items = {};

// The form that holds the element, if any.
export function formOf(element) {
  const root = element && element.closest ? element.closest('.sotomin-form') : null;
  return root ? forms[root.dataset.form] : undefined;
}

// A form stands on the page once shown, until the program hides it.
export function isShown(form) {
  return !form.root.classList.contains('sotomin-hidden');
}
