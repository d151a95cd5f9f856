// Text in a form's font, measured and drawn as a platform's bitmap-like text puts one character
// after another: each at its advance in whole pixels.
import {forms} from './registry.mjs';

// The font's height in pixels where the program gives none.
const DefaultFontHeight = 11;
const metricsByFont = {};
let measuring = null;  // the context that measures, made when first needed
let scratch = null;  // the context that text is drawn on before it is copied to the client area

// A CSS font of the family, at its height in pixels times the ratio.
export function font(family, height, ratio = 1) {
  const size = (height > 0 ? height : DefaultFontHeight) * ratio + 'px ';
  return family ? size + '"' + family.replace(/"/g, '') + '", sans-serif' : size + 'sans-serif';
}

function colour(color) {
  return 'rgb(' + (color & 255) + ',' + ((color >> 8) & 255) + ',' + ((color >> 16) & 255) + ')';
}

// A font's ascent and descent in whole pixels, and the advances of its characters measured so far.
function metricsOf(font) {
  let known = metricsByFont[font];
  if (known) return known;
  if (!measuring) measuring = document.createElement('canvas').getContext('2d');
  measuring.font = font;
  const probe = measuring.measureText('Ёжgj');
  known = {
    ascent: Math.round(probe.fontBoundingBoxAscent),
    descent: Math.round(probe.fontBoundingBoxDescent),
    advances: {},
  };
  metricsByFont[font] = known;
  return known;
}

function advance(font, character) {
  const metrics = metricsOf(font);
  let width = metrics.advances[character];
  if (width === undefined) {
    measuring.font = font;
    width = Math.round(measuring.measureText(character).width);
    metrics.advances[character] = width;
  }
  return width;
}

// The text's box in the form's font, [width, height] in page pixels; null for no form.
export function textExtent(formId, text) {
  const form = forms[formId];
  if (!form) return null;
  const metrics = metricsOf(form.font);
  let width = 0;
  for (const character of text) width += advance(form.font, character);
  return [width, metrics.ascent + metrics.descent];
}

// The scratch context, at least as large as the box.
function scratchFor(width, height) {
  if (!scratch) {
    scratch = document.createElement('canvas').getContext('2d', {willReadFrequently: true});
  }
  if (scratch.canvas.width < width || scratch.canvas.height < height) {
    scratch.canvas.width = Math.max(scratch.canvas.width, width);
    scratch.canvas.height = Math.max(scratch.canvas.height, height);
  }
  return scratch;
}

// Copies the box drawn, [width x height] at (x, y), into the client area's pixels (RGBA rows of
// areaWidth), clipped to the area.
function copyInto(pixels, areaWidth, areaHeight, x, y, drawn, width, height) {
  const first = Math.max(0, -x);
  const last = Math.min(width, areaWidth - x);
  if (last <= first) return;
  for (let row = 0; row < height; row++) {
    const targetY = y + row;
    if (targetY < 0 || targetY >= areaHeight) continue;
    pixels.set(drawn.subarray((row * width + first) * 4, (row * width + last) * 4),
               (targetY * areaWidth + x + first) * 4);
  }
}

// Draws the text on the back colour into its box of the client area's pixels, clipped to them,
// so that what the program draws afterwards keeps the text. Character by character at whole-pixel
// advances on the scratch canvas; at a device pixel ratio the font is that many times as large
// and each character stands where the ratio puts its advance; the box is in device pixels
// already.
export function drawText(formId, pixels, width, height, x, y, boxWidth, boxHeight, ratio, text,
                         fontColor, backColor) {
  const form = forms[formId];
  if (!form || boxWidth <= 0 || boxHeight <= 0) return;
  const metrics = metricsOf(form.font);
  const context = scratchFor(boxWidth, boxHeight);
  context.fillStyle = colour(backColor);
  context.fillRect(0, 0, boxWidth, boxHeight);
  context.fillStyle = colour(fontColor);
  context.font = font(form.fontFamily, form.fontHeight, ratio);
  context.textBaseline = 'alphabetic';
  let position = 0;
  const baseline = Math.floor(metrics.ascent * ratio + 0.5);
  for (const character of text) {
    context.fillText(character, Math.floor(position * ratio + 0.5), baseline);
    position += advance(form.font, character);
  }
  copyInto(pixels, width, height, x, y, context.getImageData(0, 0, boxWidth, boxHeight).data,
           boxWidth, boxHeight);
}
