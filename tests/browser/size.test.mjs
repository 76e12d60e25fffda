// What a phone downloads for the game, each file gzip-compressed on its own as a web server
// sends it: the HTML, JS and wasm together stay under the budget (the font comes apart). The
// figures go into docs/performance.md's "Browser build size" section; the rest of that file is
// kept as it is.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import zlib from 'node:zlib';

import {pageDir, repoRoot} from './harness.mjs';

const BUDGET_BYTES = 400 * 1024;
const CODE_FILES = ['index.html', 'wordloop.js', 'wordloop.wasm'];
const FONT_FILE = 'font.ttf';
const REPORT = path.join(repoRoot, 'docs/performance.md');
const HEADING = '## Browser build size';

function measure(name) {
    const data = fs.readFileSync(path.join(pageDir, name));
    return {name, raw: data.length, gzip: zlib.gzipSync(data, {level: 9}).length};
}

function kb(bytes) {
    return `${(bytes / 1024).toFixed(1)} KB`;
}

function section(files, font, total) {
    const rawTotal = files.reduce((sum, f) => sum + f.raw, 0);
    const verdict = total < BUDGET_BYTES ? 'within' : 'over';
    return [
        HEADING,
        '',
        'What a phone downloads to start the game, as `scripts/web` builds it (Debian\'s emscripten, ' +
            'optimised for size), each file compressed with gzip at level 9 on its own, as a web ' +
            'server sends it. Budget: the HTML, JS and wasm together under 400 KB gzip; the font ' +
            'comes apart. Written by the browser tests\' size check (`tests/browser/size.test.mjs`).',
        '',
        '| File | Size | gzip |',
        '|---|---:|---:|',
        ...files.map((f) => `| \`${f.name}\` | ${kb(f.raw)} | ${kb(f.gzip)} |`),
        `| HTML + JS + wasm | ${kb(rawTotal)} | **${kb(total)}** (budget < 400 KB: ${verdict}) |`,
        `| \`${font.name}\` (apart) | ${kb(font.raw)} | ${kb(font.gzip)} |`,
        '',
    ].join('\n');
}

// Replaces the section (from its heading to the next "## " heading) or appends it.
function writeSection(text) {
    const old = fs.existsSync(REPORT) ? fs.readFileSync(REPORT, 'utf8') : '# Performance\n';
    const start = old.indexOf(`${HEADING}\n`);
    let updated;
    if (start < 0) {
        updated = `${old.replace(/\n*$/, '')}\n\n${text}`;
    } else {
        const next = old.indexOf('\n## ', start + HEADING.length);
        const rest = next < 0 ? '' : old.slice(next + 1);
        updated = `${old.slice(0, start)}${text}${rest ? `\n${rest}` : ''}`;
    }
    if (updated !== old) {
        fs.mkdirSync(path.dirname(REPORT), {recursive: true});
        fs.writeFileSync(REPORT, updated);
    }
}

test('the page\'s HTML, JS and wasm stay under 400 KB gzip', () => {
    const files = CODE_FILES.map(measure);
    const font = measure(FONT_FILE);
    const total = files.reduce((sum, f) => sum + f.gzip, 0);
    writeSection(section(files, font, total));
    assert.ok(font.raw > 0, 'the font is in the page');
    assert.ok(total < BUDGET_BYTES, `HTML, JS and wasm: ${total} bytes gzip`);
});
