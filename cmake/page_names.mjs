// Writes the numbers that the program and the page exchange, as page.h names them, into an ES
// module of the page: every enumerator of an `enum ... : std::int32_t` and every `inline
// constexpr std::int32_t` constant becomes an exported constant of the same name and value, so
// that each is named once for both languages. A line the format does not expect stops the build.
// Usage: node page_names.mjs <page.h> <output.mjs>
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';

const [header, output] = process.argv.slice(2);
const text = fs.readFileSync(header, 'utf8');

function Fail(message) {
  console.error(`${header}: ${message}`);
  process.exit(1);
}

// The enumerators of one enum's body, one a line, each with its value written out.
function Enumerators(body, enumName) {
  return body.split('\n').map((line) => line.replace(/\/\/.*/, '').trim()).filter(Boolean)
      .map((line) => {
        const match = /^(\w+) = (-?\d+),?$/.exec(line);
        if (!match) Fail(`in enum ${enumName}, "${line}" is not "Name = number,"`);
        return [match[1], Number(match[2])];
      });
}

const names = [];
for (const match of text.matchAll(/enum (\w+) : std::int32_t \{([^}]*)\};/g)) {
  names.push(...Enumerators(match[2], match[1]));
}
for (const match of text.matchAll(/inline constexpr std::int32_t (\w+) = (-?\d+);/g)) {
  names.push([match[1], Number(match[2])]);
}
if (names.length === 0) Fail('names no number for the page');

const lines = [`// Generated from ${path.basename(header)} by the build: the numbers that the program and the`,
               '// page exchange, under the names the program gives them.'];
for (const [name, value] of names) lines.push(`export const ${name} = ${value};`);
fs.writeFileSync(output, lines.join('\n') + '\n');
