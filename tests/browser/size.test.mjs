// What a phone downloads for the game, each file gzip-compressed on its own as a web server
// sends it: the HTML, JS, wasm, service worker and manifest together stay under the budget (the
// font and the icons come apart). The
// figures go into docs/performance.md's "Browser build size" section; the rest of that file is
// kept as it is.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import zlib from 'node:zlib';

import {pageDir, repoRoot} from './harness.mjs';
import {writeSection} from './report.mjs';

const BUDGET_BYTES = 400 * 1024;
const CODE_FILES = ['index.html', 'wordloop.js', 'wordloop.wasm', 'sw.js', 'manifest.webmanifest'];
const APART_FILES = ['font.ttf', 'favicon.png', 'favicon-dark.png', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
const REPORT = path.join(repoRoot, 'docs/performance.md');
const HEADING = '## Browser build size';

function measure(name) {
    const data = fs.readFileSync(path.join(pageDir, name));
    return {name, raw: data.length, gzip: zlib.gzipSync(data, {level: 9}).length};
}

function kb(bytes) {
    return `${(bytes / 1024).toFixed(1)} KB`;
}

function section(files, apart, total) {
    const rawTotal = files.reduce((sum, f) => sum + f.raw, 0);
    const verdict = total < BUDGET_BYTES ? 'within' : 'over';
    return [
        HEADING,
        '',
        'What a phone downloads to start the game, as `scripts/web` builds it (Debian\'s emscripten, ' +
            'optimised for size), each file compressed with gzip at level 9 on its own, as a web ' +
            'server sends it. Budget: the HTML, JS, wasm, service worker and manifest together ' +
            'under 400 KB gzip; the font and the icons come apart. Written by the browser tests\' size check (`tests/browser/size.test.mjs`).',
        '',
        '| File | Size | gzip |',
        '|---|---:|---:|',
        ...files.map((f) => `| \`${f.name}\` | ${kb(f.raw)} | ${kb(f.gzip)} |`),
        `| the page (without font and icons) | ${kb(rawTotal)} | **${kb(total)}** (budget < 400 KB: ${verdict}) |`,
        ...apart.map((f) => `| \`${f.name}\` (apart) | ${kb(f.raw)} | ${kb(f.gzip)} |`),
        '',
    ].join('\n');
}

test('the page stays under 400 KB gzip, font and icons apart', () => {
    const files = CODE_FILES.map(measure);
    const apart = APART_FILES.map(measure);
    const total = files.reduce((sum, f) => sum + f.gzip, 0);
    writeSection(HEADING, section(files, apart, total));
    assert.ok(apart.every((f) => f.raw > 0), 'the font and the icons are in the page');
    assert.ok(total < BUDGET_BYTES, `the page: ${total} bytes gzip`);
});
