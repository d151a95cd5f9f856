// Clicks on the page's elements, as a player's mouse makes them.
import assert from 'node:assert/strict';

// The middle of the first element the selector finds (with that text, if given).
export async function Middle(page, selector, text) {
  const point = await page.evaluate((selector, text) => {
    const element = Array.from(document.querySelectorAll(selector))
        .find((candidate) => text === undefined || candidate.textContent === text);
    if (!element) return null;
    const rect = element.getBoundingClientRect();
    return {x: rect.left + rect.width / 2, y: rect.top + rect.height / 2};
  }, selector, text);
  assert.ok(point, `${selector} ${text ?? ''} is on the page`);
  return point;
}

export async function ClickElement(page, selector, text) {
  const point = await Middle(page, selector, text);
  await page.mouse.click(point.x, point.y);
}

// The main window's menu opened by a click on its title, and the item clicked.
export async function Choose(page, menu, item) {
  await ClickElement(page, '.sotomin-main .sotomin-menu-title', menu);
  await ClickElement(page, '.sotomin-main .sotomin-open .sotomin-menu-item', item);
}
