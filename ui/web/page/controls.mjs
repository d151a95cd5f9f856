// The controls on a form's client area, over its canvas, in tab order of their creation.
import {queue} from './events.mjs';
import {PageButton, PageClick, PageDefaultButton, PageEdit, PageLabel, PageLoweredBevel,
        PagePanel} from './page_names.mjs';
import {element} from './elements.mjs';
import {controls, forms} from './registry.mjs';

// Each kind's element and class.
const kinds = new Map([
  [PageButton, ['button', 'sotomin-button']],
  [PagePanel, ['div', 'sotomin-panel']],
  [PageLabel, ['span', 'sotomin-label']],
  [PageEdit, ['input', 'sotomin-edit']],
]);

export function setControlBounds(id, left, top, width, height) {
  const control = controls[id];
  if (!control) return;
  control.style.left = left + 'px';
  control.style.top = top + 'px';
  control.style.width = width + 'px';
  control.style.height = height + 'px';
}

function makeButton(form, control, id, flags) {
  control.type = 'button';
  control.addEventListener('click', () => queue(PageClick, id));
  if (flags & PageDefaultButton) {
    control.classList.add('sotomin-default');
    form.defaultButton = id;
  }
}

export function addControl(formId, id, kind, left, top, width, height, text, hint, flags) {
  const form = forms[formId];
  if (!form) return;
  const [tag, className] = kinds.get(kind);
  const control = element(tag, 'sotomin-control ' + className, form.client);
  control.dataset.control = id;
  if (kind === PageEdit) {
    control.type = 'text';
    control.spellcheck = false;
    control.autocomplete = 'off';
    control.value = text;
  } else {
    control.textContent = text;
  }
  if (kind === PageButton) makeButton(form, control, id, flags);
  if (kind === PagePanel) {
    if (flags & PageLoweredBevel) control.classList.add('sotomin-lowered');
    control.setAttribute('role', 'status');
  }
  if (hint) control.title = hint;
  form.tabOrder.push(control);
  form.names.push(id);
  controls[id] = control;
  setControlBounds(id, left, top, width, height);
}

export function setControlText(id, text) {
  const control = controls[id];
  if (!control) return;
  if (control.tagName === 'INPUT') {
    control.value = text;
  } else {
    control.textContent = text;
  }
}

// An edit's text as the player left it, or a control's caption; null for no control.
export function controlText(id) {
  const control = controls[id];
  if (!control) return null;
  return control.tagName === 'INPUT' ? control.value : control.textContent;
}
