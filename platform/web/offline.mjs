// Writes the page's service worker (sw.js) for the build in a folder: the exact list of the
// build's files and a cache name made from their contents, so two different builds never share
// a cache and the same build always keeps its own.
//
//   node offline.mjs PAGE_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

// Everything the game needs to start and play, and nothing else.
export const PAGE_FILES = [
    'index.html',
    'wordloop.js',
    'wordloop.wasm',
    'font.ttf',
    'manifest.webmanifest',
    'favicon.png',
    'favicon-dark.png',
    'icon-192.png',
    'icon-512.png',
    'icon-maskable-512.png',
];

const TEMPLATE = path.join(path.dirname(fileURLToPath(import.meta.url)), 'sw.js');

// The build's name: a digest of the worker's own code and of every file's name and contents.
export function buildId(dir) {
    const hash = crypto.createHash('sha256');
    hash.update(fs.readFileSync(TEMPLATE)).update('\0');
    for (const f of PAGE_FILES) {
        const file = path.join(dir, f);
        if (!fs.existsSync(file)) {
            throw new Error(`the page has no ${f} (in ${dir})`);
        }
        hash.update(f).update('\0').update(fs.readFileSync(file)).update('\0');
    }
    return hash.digest('hex').slice(0, 16);
}

// Writes dir/sw.js (only when it changes) and returns the build's name.
export function writeServiceWorker(dir) {
    const id = buildId(dir);
    const text = fs
        .readFileSync(TEMPLATE, 'utf8')
        .replace('@BUILD@', id)
        .replace('@FILES@', JSON.stringify(PAGE_FILES));
    const out = path.join(dir, 'sw.js');
    if (!fs.existsSync(out) || fs.readFileSync(out, 'utf8') !== text) {
        fs.writeFileSync(out, text);
    }
    return id;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
    if (process.argv.length !== 3) {
        console.error('Usage: node offline.mjs PAGE_DIR');
        process.exit(2);
    }
    try {
        console.log(`Service worker for build ${writeServiceWorker(process.argv[2])}`);
    } catch (e) {
        console.error(`offline.mjs: ${e.message}`);
        process.exit(1);
    }
}
