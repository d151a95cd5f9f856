// The page's build tools: bundle_modules.mjs puts each module after those it imports and gives the
// first one's exports as the library's value, and refuses what would bundle into a wrong page (a
// name two modules declare, which would silently be one; an import of a name not exported; a
// computed key, whose names Emscripten's dead-code pass removes; a cycle; a module not reached;
// syntax past what Emscripten's minifier reads); page_names.mjs writes the numbers page.h names,
// and refuses an enumerator it cannot read.
// Usage: node page_tools_test.mjs <cmake folder of the tools>
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import vm from 'node:vm';
import {Steps} from '../web/lib/steps.mjs';

const tools = process.argv[2];
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-tools-'));
process.on('exit', () => fs.rmSync(folder, {recursive: true, force: true}));

// Runs a tool on files written from texts (named by file name); its exit code, error and output.
function Run(tool, args, texts) {
  for (const [name, text] of Object.entries(texts)) fs.writeFileSync(path.join(folder, name), text);
  const output = path.join(folder, 'output');
  fs.rmSync(output, {force: true});
  const run = spawnSync(process.execPath, [path.join(tools, tool), ...args(output)],
                        {encoding: 'utf8'});
  return {status: run.status, error: run.stderr,
          output: fs.existsSync(output) ? fs.readFileSync(output, 'utf8') : null};
}

// The bundle of the modules, the first the entry.
function Bundle(modules) {
  return Run('bundle_modules.mjs', (output) =>
    [output, 'Page', ...Object.keys(modules).map((name) => path.join(folder, name))], modules);
}

// The value the bundle gives $Page, as Emscripten's library would give it.
function PageOf(bundle) {
  const library = {};
  vm.runInNewContext(bundle, {LibraryManager: {library},
                              mergeInto: (target, entries) => Object.assign(target, entries)});
  assert.match(library.$Page, /^=/);
  return vm.runInNewContext(library.$Page.slice(1));
}

const steps = Steps();

await steps.step('modules are bundled after what they import, with the first one\'s exports',
                 () => {
  const bundle = Bundle({
    'page.mjs': "import {doubled} from './double.mjs';\nexport const answer = doubled + 2;\n",
    'double.mjs': "import {base} from './base.mjs';\nexport const doubled = base * 2;\n",
    'base.mjs': 'export const base = 20;\n',
  });
  assert.equal(bundle.status, 0, bundle.error);
  assert.deepEqual({...PageOf(bundle.output)}, {answer: 42});
});

const refusals = [
  ['a name two modules declare', {
    'page.mjs': "import {b} from './b.mjs';\nfunction step() {}\nexport const a = b;\n",
    'b.mjs': 'function step() {}\nexport const b = 1;\n',
  }, /step is declared by both/],
  ['an import of a name not exported', {
    'page.mjs': "import {c} from './b.mjs';\nexport const a = c;\n",
    'b.mjs': 'const c = 1;\nexport const b = c;\n',
  }, /imports c, which b.mjs does not export/],
  ['a computed key', {
    'page.mjs': "import {b} from './b.mjs';\nexport const a = {[b]: 1};\n",
    'b.mjs': 'export const b = 1;\n',
  }, /page.mjs:2: a computed key/],
  ['modules that import one another', {
    'page.mjs': "import {b} from './b.mjs';\nexport const a = 1;\n",
    'b.mjs': "import {a} from './page.mjs';\nexport const b = 2;\n",
  }, /imports itself through others/],
  ['a module the first does not reach', {
    'page.mjs': 'export const a = 1;\n',
    'b.mjs': 'export const b = 2;\n',
  }, /b.mjs is not imported by page.mjs/],
  ['syntax past ES2017', {
    'page.mjs': 'export const a = (x) => x?.y;\n',
  }, /page.mjs: Unexpected token/],
];
for (const [what, modules, message] of refusals) {
  await steps.step(`the bundle refuses ${what}`, () => {
    const bundle = Bundle(modules);
    assert.notEqual(bundle.status, 0);
    assert.match(bundle.error, message);
    assert.equal(bundle.output, null);
  });
}

const Names = (header) =>
  Run('page_names.mjs', (output) => [path.join(folder, 'page.h'), output], {'page.h': header});

await steps.step('every enumerator and constant of the header becomes a constant of the page', () => {
  const names = Names(`enum PageKind : std::int32_t {
  PageOne = 1,  // the first
  PageTwo = 2,
};
inline constexpr std::int32_t PageFlag = 4;
`);
  assert.equal(names.status, 0, names.error);
  assert.match(names.output, /^export const PageOne = 1;\nexport const PageTwo = 2;\nexport const PageFlag = 4;$/m);
});

await steps.step('the names refuse an enumerator without its value', () => {
  const names = Names('enum PageKind : std::int32_t {\n  PageOne = 1,\n  PageTwo,\n};\n');
  assert.notEqual(names.status, 0);
  assert.match(names.error, /"PageTwo," is not "Name = number,"/);
});

process.exit(steps.failures === 0 ? 0 : 1);
