// Par and hints in the browser build at phone size in headless Chromium: from a level's
// set-up to par on the top bar, the time to a hint after a move that leaves the plan (from
// the board settling to the hint being known), and the page's frame intervals while the
// searches run (requestAnimationFrame timestamps; a late frame is one over 16.7 ms by more
// than a quarter). Writes the "Par and hints in the browser" section of docs/performance.md.
// Needs the browser build (tests/browser/run or scripts/web) first:
//
//   node bench/browser_hint_figures.mjs [--moves N]
import {Phone, readable, shifted, startServer} from '../tests/browser/harness.mjs';

import {writeSection} from './report_section.mjs';

const HEADING = '## Par and hints in the browser';
const movesArg = process.argv.indexOf('--moves');
const MOVES = movesArg > 0 ? Number(process.argv[movesArg + 1]) : 6;
const LEVELS = [1, 25, 66, 121, 201];

// A row move that is not the hint and completes nothing: it leaves the plan.
function offPlanMove(board, words, hint) {
    for (let row = 0; row < board.length; ++row) {
        for (const direction of ['right', 'left']) {
            if (hint && hint.kind === 'row' && hint.index === row && hint.direction === direction) {
                continue;
            }
            if (!words.every((w) => readable(shifted(board, 0, row, direction), w))) {
                return {row, direction};
            }
        }
    }
    throw new Error('every row move completes the level');
}

// In the page: frame intervals from now on, and the time from the board changing and
// settling to a hint being known.
function watch(page) {
    return page.evaluate(() => {
        window.__wlFrames = [];
        let last = performance.now();
        const tick = (t) => {
            window.__wlFrames.push(t - last);
            last = t;
            window.__wlRaf = requestAnimationFrame(tick);
        };
        window.__wlRaf = requestAnimationFrame(tick);
    });
}

function hintAfterMove(page, board) {
    return page.evaluate(
        (before) =>
            new Promise((resolve) => {
                let settledAt = null;
                const check = () => {
                    const d = window.wordloop.dump();
                    const now = performance.now();
                    if (settledAt === null) {
                        if (d.mover === 'idle' && JSON.stringify(d.board) !== before) {
                            settledAt = now;
                        }
                    }
                    if (settledAt !== null && d.hint !== null) {
                        resolve({ms: now - settledAt, board: d.board, state: d.state});
                        return;
                    }
                    requestAnimationFrame(check);
                };
                requestAnimationFrame(check);
            }),
        JSON.stringify(board)
    );
}

async function level(url, number) {
    const phone = await Phone.open(url);
    try {
        await phone.load();
        await phone.page.evaluate((n) => {
            localStorage.setItem('wordloop.level', `int:${n}`);
            localStorage.setItem('wordloop.tutorial_completed', 'int:1');
        }, number);
        await phone.reload();
        await phone.tap('PlayButton');
        await watch(phone.page);
        const t0 = Date.now();
        let d = await phone.waitFor('par', (x) => x.scene === 'Game' && x.par !== null, 60000);
        const parMs = Date.now() - t0;
        const parFrames = await phone.page.evaluate(() => window.__wlFrames.splice(0));
        const hints = [];
        for (let i = 0; i < MOVES && d.state === 'Active'; ++i) {
            d = await phone.waitFor('a hint', (x) => x.hint !== null && x.mover === 'idle', 20000);
            const move = offPlanMove(d.board, d.words, d.hint);
            const waiting = hintAfterMove(phone.page, d.board);
            await phone.dragTile(0, move.row, move.direction);
            const r = await waiting;
            hints.push(r.ms);
            d = await phone.dump();
        }
        const hintFrames = await phone.page.evaluate(() => {
            cancelAnimationFrame(window.__wlRaf);
            return window.__wlFrames.splice(0);
        });
        return {number, par: d.par, parMs, parFrames, hints, hintFrames};
    } finally {
        await phone.close();
    }
}

const quantile = (values, q) => {
    const s = [...values].sort((a, b) => a - b);
    return s.length ? s[Math.min(s.length - 1, Math.floor(q * (s.length - 1)))] : 0;
};
const late = (frames) => frames.filter((f) => f > 16.7 * 1.25).length;

const {server, url} = await startServer();
const results = [];
try {
    for (const n of LEVELS) {
        results.push(await level(url, n));
        const r = results[results.length - 1];
        console.error(`level ${n}: par ${r.par} in ${r.parMs} ms, hints ${r.hints.map((h) => h.toFixed(0)).join(' ')} ms`);
    }
} finally {
    server.close();
}
const allHints = results.flatMap((r) => r.hints);
const allFrames = results.flatMap((r) => [...r.parFrames, ...r.hintFrames]);
const rows = results.map((r) => {
    const frames = [...r.parFrames, ...r.hintFrames];
    return `| ${r.number} | ${r.par} | ${r.parMs} | ${quantile(r.hints, 0.5).toFixed(0)} | ` +
        `${Math.max(...r.hints).toFixed(0)} | ${quantile(frames, 0.95).toFixed(1)} | ` +
        `${Math.max(...frames).toFixed(1)} | ${late(frames)} of ${frames.length} |`;
});
const p95 = quantile(allHints, 0.95);
const text = [
    HEADING,
    '',
    '`bench/browser_hint_figures.mjs`: the browser build in headless Chromium as a phone, served on ' +
        `loopback, one launch per level. Par: from pressing Play to "PAR n" in the dump. Hints: ${MOVES} ` +
        'moves off the plan per level, each timed from the board settling to the hint being known, ' +
        'on animation frames. Frames: requestAnimationFrame intervals over the whole run (par and ' +
        'hint searches, glides included); late means over 20.9 ms (16.7 ms by a quarter).',
    '',
    '| Level | Par | Play to par (ms) | Hint, median (ms) | Hint, slowest (ms) | Frame p95 (ms) | Slowest frame (ms) | Late frames |',
    '|---:|---:|---:|---:|---:|---:|---:|---:|',
    ...rows,
    '',
    `Time to a hint over all ${allHints.length} moves: median ${quantile(allHints, 0.5).toFixed(0)} ms, ` +
        `95th percentile ${p95.toFixed(0)} ms (goal: at most 200 ms: ${p95 <= 200 ? 'met' : 'not met'}); ` +
        `frames: 95th percentile ${quantile(allFrames, 0.95).toFixed(1)} ms, ${late(allFrames)} late of ${allFrames.length}.`,
    '',
].join('\n');
writeSection(HEADING, text);
console.log(text);
