// Bundles ES modules into one entry of an Emscripten JavaScript library, $<name>, whose value is
// the exports of the first module. The modules are named by their file names and import one
// another as './<file name>'; each is placed after those it imports, and all share one scope
// (Emscripten's minifier drops a 'use strict'), so their top-level names must differ: the bundle stops on a name declared twice, an
// import that its module does not export, a cycle, or a module the first does not reach.
// Only the forms the page uses are read: `import {a, b} from './m.mjs'`, `export function`,
// `export const` and `export {a, b}`; and only the language up to ES2017, the last that
// Emscripten's minifier reads, without computed keys ({[a]: b}), whose names its dead-code pass
// takes for unused.
// Usage: node bundle_modules.mjs <output.js> <name> <first.mjs> [<module.mjs>...]
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import process from 'node:process';

// Debian's acorn, which Emscripten's own tools parse JavaScript with.
const acorn = createRequire(import.meta.url)('acorn');

const [output, name, ...files] = process.argv.slice(2);

function Fail(message) {
  console.error(`bundle_modules: ${message}`);
  process.exit(1);
}

function DeclaredNames(node) {
  if (node.type === 'VariableDeclaration') {
    return node.declarations.map((declarator) => {
      if (declarator.id.type !== 'Identifier') Fail(`a top-level pattern in ${node.loc.source}`);
      return declarator.id.name;
    });
  }
  return node.type === 'FunctionDeclaration' || node.type === 'ClassDeclaration' ? [node.id.name] :
                                                                                    [];
}

// The line of a computed key in the node's tree, if any.
function ComputedKey(node) {
  if (!node || typeof node.type !== 'string') return null;
  if (node.type === 'Property' && node.computed) return node.loc.start.line;
  for (const child of Object.values(node)) {
    const children = Array.isArray(child) ? child : [child];
    for (const each of children) {
      const line = ComputedKey(each);
      if (line !== null) return line;
    }
  }
  return null;
}

// A module's imports, exports and top-level names, and its text without the import and export
// syntax.
function Read(file) {
  const source = fs.readFileSync(file, 'utf8');
  const module = {file: path.basename(file), imports: [], exports: [], names: [], cuts: []};
  let program;
  try {
    program = acorn.parse(source, {ecmaVersion: 2017, sourceType: 'module', locations: true,
                                   sourceFile: module.file});
  } catch (error) {
    Fail(`${module.file}: ${error.message}`);
  }
  const computed = ComputedKey(program);
  if (computed !== null) Fail(`${module.file}:${computed}: a computed key`);
  for (const node of program.body) {
    if (node.type === 'ImportDeclaration') {
      const from = node.source.value.replace(/^\.\//, '');
      const imported = node.specifiers.map((specifier) => {
        if (specifier.type !== 'ImportSpecifier' ||
            specifier.imported.name !== specifier.local.name) {
          Fail(`${module.file}: only "import {a, b} from" is bundled`);
        }
        return specifier.local.name;
      });
      module.imports.push({from, names: imported});
      module.cuts.push([node.start, node.end]);
    } else if (node.type === 'ExportNamedDeclaration' && !node.source) {
      if (node.declaration) {
        const declared = DeclaredNames(node.declaration);
        module.exports.push(...declared);
        module.names.push(...declared);
        module.cuts.push([node.start, node.declaration.start]);
      } else {
        module.exports.push(...node.specifiers.map((specifier) => {
          if (specifier.exported.name !== specifier.local.name) {
            Fail(`${module.file}: an export under another name`);
          }
          return specifier.local.name;
        }));
        module.cuts.push([node.start, node.end]);
      }
    } else if (node.type.startsWith('Export')) {
      Fail(`${module.file}: only "export function", "export const" and "export {a, b}" are bundled`);
    } else {
      module.names.push(...DeclaredNames(node));
    }
  }
  let text = '';
  let at = 0;
  for (const [start, end] of module.cuts) {
    text += source.slice(at, start);
    at = end;
  }
  module.text = (text + source.slice(at)).trim();
  return module;
}

const modules = new Map(files.map((file) => [path.basename(file), Read(file)]));
const ordered = [];
const visiting = new Set();

function Visit(module) {
  if (ordered.includes(module)) return;
  if (visiting.has(module)) Fail(`${module.file} imports itself through others`);
  visiting.add(module);
  for (const {from, names} of module.imports) {
    const imported = modules.get(from);
    if (!imported) Fail(`${module.file} imports ${from}, which is not among the modules`);
    for (const importedName of names) {
      if (!imported.exports.includes(importedName)) {
        Fail(`${module.file} imports ${importedName}, which ${from} does not export`);
      }
    }
    Visit(imported);
  }
  visiting.delete(module);
  ordered.push(module);
}

const first = modules.get(path.basename(files[0]));
Visit(first);
const declaredIn = new Map();
for (const module of modules.values()) {
  if (!ordered.includes(module)) Fail(`${module.file} is not imported by ${first.file} or its imports`);
  for (const declared of module.names) {
    if (declaredIn.has(declared)) {
      Fail(`${declared} is declared by both ${declaredIn.get(declared)} and ${module.file}`);
    }
    declaredIn.set(declared, module.file);
  }
}

const body = ordered.map((module) => `// ${module.file}\n${module.text}`).join('\n\n');
const value = `(() => {\n${body}\n\nreturn {${first.exports.join(', ')}};\n})()`;
fs.writeFileSync(output, `// Generated by the build from ${[...modules.keys()].join(', ')}.\n` +
                 `mergeInto(LibraryManager.library, {$${name}: ${JSON.stringify('=' + value)}});\n`);
