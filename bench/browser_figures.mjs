// Browser figures at phone size in headless Chromium, the page served on loopback: navigation
// start to the first complete frame, and the main thread's task time (Chromium's own
// TaskDuration metric) on the idle menu, on an idle level, per gesture that moves nothing and
// per animated move (burst minus control). Writes the "Browser figures" section of
// docs/performance.md. Needs the browser build (tests/browser/run or scripts/web) first:
//
//   node bench/browser_figures.mjs [--runs N]
import {Phone, readable, shifted, startServer} from '../tests/browser/harness.mjs';

import {writeSection} from './report_section.mjs';

const HEADING = '## Browser figures';
const runsArg = process.argv.indexOf('--runs');
const RUNS = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 3;
const GESTURES = 8;
const IDLE_S = 3;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function taskSeconds(phone) {
    const {metrics} = await phone.cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
}

// A row shift that completes nothing, so shifting it back and forth never ends the level.
function harmlessRow(board, words) {
    for (let row = 0; row < board.length; ++row) {
        const right = shifted(board, 2, row, 'right');
        const left = shifted(board, 2, row, 'left');
        if (!words.every((w) => readable(right, w)) && !words.every((w) => readable(left, w))) {
            return row;
        }
    }
    throw new Error('every shift of a row completes the level');
}

// Every animation frame's callback timed on the page's own clock, so the longest frame of a
// glide can be read: installed before the page's scripts run.
function timeFrames() {
    window.wlFrameMs = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
        request((t) => {
            const start = performance.now();
            try {
                callback(t);
            } finally {
                window.wlFrameMs.push(performance.now() - start);
            }
        });
}

// Navigation start to the first complete frame with the CPU slowed `rate` times, as on a
// mid-range phone.
async function throttledFirstFrame(url, rate) {
    const phone = await Phone.open(url);
    try {
        await phone.cdp.send('Emulation.setCPUThrottlingRate', {rate});
        await phone.load();
        return await phone.page.evaluate(() => window.wordloop.firstFrameMs);
    } finally {
        await phone.close();
    }
}

async function session(url) {
    const phone = await Phone.open(url);
    try {
        await phone.page.addInitScript(timeFrames);
        await phone.cdp.send('Performance.enable');
        await phone.load();
        const out = {firstFrameMs: await phone.page.evaluate(() => window.wordloop.firstFrameMs)};
        out.throttledFirstFrameMs = await throttledFirstFrame(url, 4);
        await sleep(1000);
        let t = await taskSeconds(phone);
        await sleep(IDLE_S * 1000);
        out.menuIdlePercent = ((await taskSeconds(phone)) - t) / IDLE_S * 100;
        await phone.tap('PlayButton');
        await phone.waitFor('the tutorial', (d) => d.scene === 'Game' && d.panels.tutorial);
        await phone.tap('GotItButton');
        const d = await phone.waitFor('the level', (x) => x.state === 'Active' && !x.panels.tutorial && x.mover === 'idle');
        await sleep(1500);
        t = await taskSeconds(phone);
        await sleep(IDLE_S * 1000);
        out.levelIdleMs = ((await taskSeconds(phone)) - t) * 1000 / IDLE_S;
        const row = harmlessRow(d.board, d.words);
        const tile = await phone.centreOf(`Piece [2, ${row}]`);
        t = await taskSeconds(phone);
        for (let i = 0; i < GESTURES; ++i) {
            await phone.touchDrag(tile, tile);  // press and release in place: nothing moves
            await sleep(400);
        }
        const control = ((await taskSeconds(phone)) - t) * 1000 / GESTURES;
        t = await taskSeconds(phone);
        await phone.page.evaluate(() => (window.wlFrameMs = []));
        for (let i = 0; i < GESTURES; ++i) {
            await phone.dragTile(2, row, i % 2 === 0 ? 'right' : 'left');
            await sleep(400);
        }
        const moves = ((await taskSeconds(phone)) - t) * 1000 / GESTURES;
        const frames = await phone.page.evaluate(() => window.wlFrameMs);
        out.longestFrameMs = Math.max(...frames);
        out.framesOver = frames.filter((ms) => ms > 1000 / 60).length;
        out.controlMs = control;
        out.moveMs = moves - control;
        return out;
    } finally {
        await phone.close();
    }
}

function median(values) {
    const s = [...values].sort((a, b) => a - b);
    return s[Math.floor(s.length / 2)];
}

const {server, url} = await startServer();
const results = [];
try {
    for (let i = 0; i < RUNS; ++i) {
        results.push(await session(url));
        console.error(`run ${i + 1}: ${JSON.stringify(results[results.length - 1])}`);
    }
} finally {
    server.close();
}
const cell = (key, digits) => {
    const v = results.map((r) => r[key]);
    return `${median(v).toFixed(digits)} (${Math.min(...v).toFixed(digits)}–${Math.max(...v).toFixed(digits)})`;
};
const mid = (key) => median(results.map((r) => r[key]));
const met = (yes) => (yes ? 'met' : 'not met');
const first = mid('firstFrameMs');
const text = [
    HEADING,
    '',
    `\`bench/browser_figures.mjs\`: ${RUNS} launches of the browser build in headless Chromium as a phone ` +
        '(390×844 CSS pixels at 3× density, touch), served on loopback; median (min–max). Task time is ' +
        'Chromium\'s main-thread TaskDuration metric (script, style, layout, paint of the page); ' +
        `bursts of ${GESTURES} gestures, 0.4 s apart. The throttled start uses ` +
        '`Emulation.setCPUThrottlingRate` (4×). A frame callback is the time the page spends in one ' +
        'animation frame\'s callback (the game\'s frame: its update, the search slices it runs and ' +
        'its drawing calls), timed on the page.',
    '',
    '| figure | value | goal |',
    '|---|---|---|',
    `| navigation start → first complete frame (ms) | ${cell('firstFrameMs', 0)} | ≈ 140 ms kept: ${met(first <= 160)} |`,
    `| the same with the CPU throttled 4× (ms) | ${cell('throttledFirstFrameMs', 0)} | < 300 ms: ${met(mid('throttledFirstFrameMs') < 300)} |`,
    `| idle menu with its swinging title, main thread (% of one core) | ${cell('menuIdlePercent', 2)} | ≤ 2 %: ${met(mid('menuIdlePercent') <= 2)} |`,
    `| idle level, main-thread task time per second (ms) | ${cell('levelIdleMs', 2)} | at rest |`,
    `| task time per gesture that moves nothing (ms) | ${cell('controlMs', 2)} | — |`,
    `| task time per animated move (burst minus control) (ms) | ${cell('moveMs', 2)} | ≤ 25 ms: ${met(mid('moveMs') <= 25)} |`,
    `| longest frame callback in the moves' burst (ms) | ${cell('longestFrameMs', 2)} | ≤ 16.7 ms: ${met(mid('longestFrameMs') <= 1000 / 60)} |`,
    `| frame callbacks over 16.7 ms in the burst | ${cell('framesOver', 0)} | 0: ${met(mid('framesOver') === 0)} |`,
    '',
].join('\n');
writeSection(HEADING, text);
console.log(text);
