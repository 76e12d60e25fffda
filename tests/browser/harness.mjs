// Plays the browser build in headless Chromium as a phone: a portrait viewport with touch, the
// page served from the build folder, input by touch in canvas units, and the game read through
// the page's test hook (window.wordloop).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {after, before, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {serve} from '../../platform/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '../..');
export const pageDir = path.resolve(process.env.WORDLOOP_WEB_PAGE || path.join(repoRoot, 'build/web/page'));
export const solverModule = path.resolve(
    process.env.WORDLOOP_WEB_SOLVER || path.join(repoRoot, 'build/web/tests/browser/wl_web_solver.cjs')
);
export const screenshotDir = path.resolve(
    process.env.WORDLOOP_SCREENSHOT_DIR || path.join(repoRoot, 'build/web/screenshots')
);

export const CANVAS = {w: 1080, h: 1920};
// The canvas a page wider than tall gets where it draws larger (the game chooses the same way).
export const LANDSCAPE_CANVAS = {w: 2400, h: 1350};
export const PHONE = {width: 390, height: 844, deviceScaleFactor: 3};
// The same phone turned sideways.
export const PHONE_SIDEWAYS = {width: 844, height: 390, deviceScaleFactor: 3};
// A laptop: a mouse and a keyboard, no touch.
export const LAPTOP = {width: 900, height: 1000, deviceScaleFactor: 1};

// Debian's chromium on PATH.
export function findChromium() {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        const candidate = path.join(dir, 'chromium');
        try {
            fs.accessSync(candidate, fs.constants.X_OK);
            return candidate;
        } catch (e) {
            // not here
        }
    }
    return null;
}

export async function startServer() {
    const server = await serve(pageDir, {host: '127.0.0.1', port: 0});
    return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

let solverPromise = null;

// The level's moves from the game's own solver (built for Node next to the page).
export async function solve(board, words) {
    if (!solverPromise) {
        const createSolver = createRequire(import.meta.url)(solverModule);
        solverPromise = createSolver();
    }
    const solver = await solverPromise;
    const answer = JSON.parse(
        solver.ccall('wl_solve', 'string', ['string', 'string'], [board.join(''), words.join(',')])
    );
    if (!Array.isArray(answer)) {
        throw new Error(`the solver failed: ${answer.error}`);
    }
    return answer;
}

export function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// One phone: a fresh browser profile, so stored progress starts empty and survives reloads.
export class Phone {
    // `device`: PHONE (touch) or LAPTOP (mouse and keyboard).
    static async open(url, device = PHONE) {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wordloop-chromium-'));
        const args = [
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
        ];
        if (typeof process.getuid === 'function' && process.getuid() === 0) {
            args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
        }
        const context = await chromium.launchPersistentContext(profile, {
            executablePath: findChromium(),
            headless: true,
            args,
            viewport: {width: device.width, height: device.height},
            deviceScaleFactor: device.deviceScaleFactor,
            isMobile: device === PHONE || device === PHONE_SIDEWAYS,
            hasTouch: device === PHONE || device === PHONE_SIDEWAYS,
        });
        const page = context.pages()[0] || (await context.newPage());
        const phone = new Phone(context, page, profile, url);
        page.on('pageerror', (e) => phone.errors.push(e.message));
        page.on('console', (m) => {
            if (m.type() === 'error') {
                phone.errors.push(m.text());
            }
        });
        phone.cdp = await context.newCDPSession(page);
        return phone;
    }

    constructor(context, page, profile, url) {
        this.context = context;
        this.page = page;
        this.profile = profile;
        this.url = url;
        this.errors = [];
        this.sounds = [];  // every one-shot the dumps reported, in order
        this.log = [];  // every debug log line the dumps reported
    }

    async close() {
        await this.context.close();
        fs.rmSync(this.profile, {recursive: true, force: true});
    }

    async load() {
        await this.page.goto(this.url);
        await this.waitReady();
    }

    async reload() {
        await this.page.reload();
        await this.waitReady();
    }

    async waitReady() {
        await this.page.waitForFunction(() => window.wordloop && window.wordloop.ready === true, null, {
            timeout: 20000,
        });
    }

    async dump() {
        const d = await this.page.evaluate(() => window.wordloop.dump());
        if (d) {
            this.sounds.push(...(d.sounds || []));
            this.log.push(...(d.log || []));
        }
        return d;
    }

    // Polls the dump until `predicate` holds; fails with the last dump otherwise.
    async waitFor(what, predicate, timeoutMs = 8000) {
        const end = Date.now() + timeoutMs;
        let d = null;
        for (;;) {
            d = await this.dump();
            if (d && predicate(d)) {
                return d;
            }
            if (Date.now() > end) {
                throw new Error(`timed out waiting for ${what}; last dump: ${JSON.stringify(d)}`);
            }
            await sleep(50);
        }
    }

    // Canvas units (y down) to the page's CSS pixels, through the letterbox.
    async toPage(x, y) {
        const size = await this.page.evaluate(() => [window.innerWidth, window.innerHeight]);
        const fit = (c) => Math.min(size[0] / c.w, size[1] / c.h);
        const canvas = fit(LANDSCAPE_CANVAS) > fit(CANVAS) ? LANDSCAPE_CANVAS : CANVAS;
        const scale = fit(canvas);
        return {
            x: (size[0] - canvas.w * scale) / 2 + x * scale,
            y: (size[1] - canvas.h * scale) / 2 + y * scale,
            scale,
        };
    }

    // The shown object's rectangle in the page's CSS pixels, once still.
    async pageRect(name) {
        const r = await this.settledRect(name);
        if (!r) {
            throw new Error(`nothing named '${name}' is shown and still`);
        }
        const p = await this.toPage(r.x, r.y);
        return {x: p.x, y: p.y, w: r.w * p.scale, h: r.h * p.scale};
    }

    async rect(name) {
        return this.page.evaluate((n) => window.wordloop.rect(n), name);
    }

    // The shown object's rectangle once it has stopped moving (panels slide in), or null.
    async settledRect(name, timeoutMs = 8000) {
        const end = Date.now() + timeoutMs;
        let last = null;
        for (;;) {
            const r = await this.rect(name);
            if (r && last && r.x === last.x && r.y === last.y && r.w === last.w && r.h === last.h) {
                return r;
            }
            if (Date.now() > end) {
                return null;
            }
            last = r;
            await sleep(60);
        }
    }

    async centreOf(name) {
        const r = await this.settledRect(name);
        if (!r) {
            throw new Error(`nothing named '${name}' is shown and still`);
        }
        return this.toPage(r.x + r.w / 2, r.y + r.h / 2);
    }

    async tap(name) {
        const p = await this.centreOf(name);
        await this.page.touchscreen.tap(p.x, p.y);
    }

    // A mouse click at the object's centre (a laptop has no touch screen).
    async click(name) {
        const p = await this.centreOf(name);
        await this.page.mouse.click(p.x, p.y);
    }

    // Taps an object at a fraction of its width (a slider's value), in its vertical middle.
    async tapAt(name, fraction) {
        const r = await this.settledRect(name);
        if (!r) {
            throw new Error(`nothing named '${name}' is shown and still`);
        }
        const p = await this.toPage(r.x + r.w * fraction, r.y + r.h / 2);
        await this.page.touchscreen.tap(p.x, p.y);
    }

    // A one-finger drag from one page point to another, spread over several frames.
    async touchDrag(from, to, steps = 6) {
        const send = (type, points) => this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
        await send('touchStart', [{x: from.x, y: from.y, id: 1}]);
        await sleep(50);
        for (let i = 1; i <= steps; ++i) {
            const t = i / steps;
            await send('touchMove', [{x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1}]);
            await sleep(20);
        }
        await sleep(50);
        await send('touchEnd', []);
    }

    // Drags the tile on cell (column, row) one cell's distance in a direction, then waits for
    // the tiles to settle.
    async dragTile(column, row, direction) {
        const from = await this.centreOf(`Piece [${column}, ${row}]`);
        const step = 160 * from.scale;  // one tile in page pixels
        const delta = {left: [-step, 0], right: [step, 0], up: [0, -step], down: [0, step]}[direction];
        await this.touchDrag(from, {x: from.x + delta[0], y: from.y + delta[1]});
        return this.waitFor('the tiles to settle', (d) => d.mover === 'idle');
    }

    async screenshot(name) {
        fs.mkdirSync(screenshotDir, {recursive: true});
        const file = path.join(screenshotDir, name);
        // Phone size in CSS pixels: what the player sees, at a size fit for the docs.
        await this.page.screenshot({path: file, scale: 'css'});
        return file;
    }
}

// The board after shifting a row or column by one cell, as the game does it: right moves the
// row's tiles one column right (the last one re-enters on the left), down moves the column's
// tiles one row down.
export function shifted(board, column, row, direction) {
    const grid = board.map((r) => r.split(''));
    const cols = grid[0].length;
    const rows = grid.length;
    if (direction === 'left' || direction === 'right') {
        const line = grid[row].slice();
        for (let x = 0; x < cols; ++x) {
            grid[row][x] = direction === 'right' ? line[(x - 1 + cols) % cols] : line[(x + 1) % cols];
        }
    } else {
        const line = grid.map((r) => r[column]);
        for (let y = 0; y < rows; ++y) {
            grid[y][column] = direction === 'down' ? line[(y - 1 + rows) % rows] : line[(y + 1) % rows];
        }
    }
    return grid.map((r) => r.join(''));
}

// Whether a word can be read anywhere on the board (rows left to right, columns top to bottom),
// ignoring tiles the other words hold: a level can only be complete when this holds for all.
export function readable(board, word) {
    if (board.some((r) => r.includes(word))) {
        return true;
    }
    for (let x = 0; x < board[0].length; ++x) {
        if (board.map((r) => r[x]).join('').includes(word)) {
            return true;
        }
    }
    return false;
}

// Every vibration the page asks for from its next load on, whether or not this browser has a
// vibrator; takeVibrations returns those asked for since the last call.
export async function recordVibrations(page) {
    await page.addInitScript(() => {
        window.wordloopBuzz = [];
        Object.defineProperty(navigator, 'vibrate', {
            configurable: true,
            value: (pattern) => {
                window.wordloopBuzz.push(pattern);
                return true;
            },
        });
    });
}

export async function takeVibrations(page) {
    return page.evaluate(() => window.wordloopBuzz.splice(0));
}

// Steps share one phone; once one fails the rest are skipped rather than failing for it.
export function steps() {
    let broken = null;
    return (name, fn) =>
        it(name, async (t) => {
            if (broken) {
                t.skip(`'${broken}' failed`);
                return;
            }
            try {
                await fn(t);
            } catch (e) {
                broken = name;
                throw e;
            }
        });
}

// One phone (or laptop) for the tests of the enclosing describe: served, opened and loaded
// before them, closed after. Its `phone` is set once they run.
export function usePhone(device = PHONE) {
    const held = {phone: null, server: null};
    before(async () => {
        const started = await startServer();
        held.server = started.server;
        held.phone = await Phone.open(started.url, device);
        await held.phone.load();
    });
    after(async () => {
        if (held.phone) {
            await held.phone.close();
        }
        if (held.server) {
            held.server.close();
        }
    });
    return held;
}
