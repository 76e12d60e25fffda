// The looks in the browser: the system's colour scheme and reduced-motion requests reach the
// game, the page's theme colour follows the look, and every look's text and marks stand out
// from what they are drawn on, measured on the canvas's own pixels.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {LAPTOP, Phone, startServer} from './harness.mjs';

const LOOKS = ['light', 'dark', 'high-contrast'];

// The canvas's pixels inside an object's rectangle (grown by `grow` canvas units each way), as
// 0xRRGGBB numbers row by row, and the rows' width.
async function pixelsOf(phone, name, grow = 0) {
    const r = await phone.settledRect(name);
    assert.ok(r, `${name} is shown`);
    const a = await phone.toPage(r.x - grow, r.y - grow);
    const b = await phone.toPage(r.x + r.w + grow, r.y + r.h + grow);
    return phone.page.evaluate(
        ([x0, y0, x1, y1]) => {
            const canvas = Module.wl.canvas;
            const box = canvas.getBoundingClientRect();
            const sx = canvas.width / box.width;
            const sy = canvas.height / box.height;
            const w = Math.max(1, Math.round((x1 - x0) * sx));
            const h = Math.max(1, Math.round((y1 - y0) * sy));
            const data = canvas
                .getContext('2d')
                .getImageData(Math.round((x0 - box.left) * sx), Math.round((y0 - box.top) * sy), w, h).data;
            const keys = [];
            for (let i = 0; i < data.length; i += 4) {
                keys.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
            }
            return {keys, width: w};
        },
        [a.x, a.y, b.x, b.y],
    );
}

function luminance(key) {
    const lin = (v) => {
        const s = v / 255;
        return s <= 0.04045 ? s / 12.92 : Math.pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((key >> 16) & 255) + 0.7152 * lin((key >> 8) & 255) + 0.0722 * lin(key & 255);
}

function ratio(p, q) {
    return (Math.max(luminance(p), luminance(q)) + 0.05) / (Math.min(luminance(p), luminance(q)) + 0.05);
}

function mostCommon(keys) {
    const counts = new Map();
    for (const k of keys) {
        counts.set(k, (counts.get(k) || 0) + 1);
    }
    return [...counts.entries()].sort((p, q) => q[1] - p[1]);
}

// Of the colours covering at least 0.5 % of `keys`, the one that differs most from `bg`.
function standsOut(keys, bg) {
    let fg = bg;
    for (const [key, n] of mostCommon(keys)) {
        if (n >= keys.length / 200 && ratio(key, bg) > ratio(fg, bg)) {
            fg = key;
        }
    }
    const hex = (k) => '#' + k.toString(16).padStart(6, '0');
    return {fg: hex(fg), bg: hex(bg), ratio: ratio(fg, bg)};
}

// A text inside an object's rectangle against what it stands on: its colour is the one that
// stands out most from the rectangle's median; what lies under it, row by row, is
// what most of each row it crosses shows (a gradient's rows differ), and the worst row counts.
async function contrastIn(phone, name) {
    // Inside the rectangle's rim, where a button or tile draws its outline.
    const all = await pixelsOf(phone, name);
    const height = all.keys.length / all.width;
    const [mx, my] = [Math.round(all.width * 0.06), Math.round(height * 0.15)];
    const width = all.width - 2 * mx;
    const keys = [];
    for (let y = my; y < height - my; ++y) {
        keys.push(...all.keys.slice(y * all.width + mx, y * all.width + mx + width));
    }
    // What most of the rectangle shows: its median in lightness (a gradient spreads a fill over
    // many colours, so the most common one may be the text's own).
    const median = [...keys].sort((p, q) => luminance(p) - luminance(q))[keys.length >> 1];
    const text = standsOut(keys, median);
    const fg = parseInt(text.fg.slice(1), 16);
    let worst = null;
    for (let y = 0; y * width < keys.length; ++y) {
        const row = keys.slice(y * width, (y + 1) * width);
        if (!row.includes(fg)) {
            continue;
        }
        const bg = mostCommon(row.filter((k) => k !== fg))[0];
        if (bg && (worst === null || ratio(fg, bg[0]) < ratio(fg, worst))) {
            worst = bg[0];
        }
    }
    return standsOut([fg], worst);
}

// What `show` draws around an object against what was there before it.
async function contrastOfChange(phone, name, show) {
    const before = (await pixelsOf(phone, name, 20)).keys;
    await show();
    const after = (await pixelsOf(phone, name, 20)).keys;
    const changed = after.filter((k, i) => k !== before[i]);
    const under = before.filter((k, i) => k !== after[i]);
    assert.ok(changed.length > 50, `something shows around ${name}`);
    return standsOut(changed, mostCommon(under)[0][0]);
}

describe('the looks in the browser', () => {
    let server;
    let laptop;

    before(async () => {
        const started = await startServer();
        server = started.server;
        laptop = await Phone.open(started.url, LAPTOP);
        await laptop.load();
    });

    after(async () => {
        if (laptop) {
            await laptop.close();
        }
        if (server) {
            server.close();
        }
    });

    const themeColour = () =>
        laptop.page.evaluate(() => document.querySelector('meta[name="theme-color"]').getAttribute('content'));

    it("follows the system's colour scheme as it changes, the page's theme colour with it", async () => {
        await laptop.page.emulateMedia({colorScheme: 'dark'});
        let d = await laptop.waitFor('the dark look', (s) => s.look.shown === 'dark');
        assert.equal(d.look.choice, 'system');
        await laptop.page.waitForFunction(() => document.querySelector('meta[name="theme-color"]').content === '#201e38');
        assert.equal(await themeColour(), '#201e38');
        // The tab's icon has a dark twin the browser picks for a dark system.
        const icon = await laptop.page.evaluate(async () => {
            const link = document.querySelector('link[rel~=icon][media]');
            const loaded = link && (await fetch(link.href)).ok;
            return link && {href: link.getAttribute('href'), media: link.media, loaded};
        });
        assert.deepEqual(icon, {href: 'favicon-dark.png', media: '(prefers-color-scheme: dark)', loaded: true});
        await laptop.page.emulateMedia({colorScheme: 'light'});
        d = await laptop.waitFor('the light look', (s) => s.look.shown === 'light');
        await laptop.page.waitForFunction(() => document.querySelector('meta[name="theme-color"]').content === '#f3f0ff');
        assert.equal(await themeColour(), '#f3f0ff');
        assert.deepEqual(laptop.errors, []);
    });

    it('honours prefers-reduced-motion without touching the setting', async () => {
        await laptop.page.emulateMedia({reducedMotion: 'reduce'});
        const d = await laptop.waitFor('reduced motion', (s) => s.look.reducedMotion);
        assert.equal(d.look.reducedMotionSetting, false);
        await laptop.page.emulateMedia({reducedMotion: 'no-preference'});
        await laptop.waitFor('full motion', (s) => !s.look.reducedMotion);
    });

    it('keeps the chosen look, motion and text size for the next visit', async () => {
        await laptop.click('SettingsButton');
        await laptop.waitFor('the settings panel', (d) => d.panels.settings);
        for (const button of ['LookButton', 'LookButton', 'LookButton', 'ReducedMotionButton', 'TextSizeButton']) {
            const before = await laptop.dump();
            await laptop.click(button);
            await laptop.waitFor(`${button} to take`, (d) => JSON.stringify(d.look) !== JSON.stringify(before.look));
        }
        const want = {choice: 'high-contrast', shown: 'high-contrast', reducedMotion: true, reducedMotionSetting: true, textSize: 125};
        assert.deepEqual((await laptop.dump()).look, want);
        await laptop.reload();
        assert.deepEqual((await laptop.dump()).look, want);
        assert.equal(await themeColour(), '#000000');
    });

    it('draws every text at least 4.5:1 and every mark at least 3:1 in every look', async () => {
        const figures = [];
        const record = (look, name, m, least) => {
            figures.push(`${look.padEnd(13)} ${name.padEnd(20)} ${m.fg} on ${m.bg} ${m.ratio.toFixed(2)}:1`);
            assert.ok(m.ratio >= least, `${look}: ${name} ${m.fg} on ${m.bg} is ${m.ratio.toFixed(2)}:1`);
        };
        const measure = async (look, name, least) => record(look, name, await contrastIn(laptop, name), least);
        // The title's tiles stand still to be measured.
        await laptop.page.emulateMedia({reducedMotion: 'reduce'});
        for (const look of LOOKS) {
            await laptop.page.evaluate(() => localStorage.clear());  // the tutorial shows again
            await laptop.reload();
            await laptop.click('SettingsButton');
            await laptop.waitFor('the settings panel', (d) => d.panels.settings);
            for (let i = 0; i < 4; ++i) {
                const d = await laptop.dump();
                if (d.look.choice === look) {
                    break;
                }
                await laptop.click('LookButton');
                await laptop.waitFor('the next look', (s) => s.look.choice !== d.look.choice);
            }
            await laptop.waitFor(look, (d) => d.look.shown === look);
            for (const name of ['SettingsTitle', 'MusicCaption', 'LookButton', 'SettingsCloseButton']) {
                await measure(look, name, 4.5);
            }
            await laptop.click('SettingsCloseButton');
            await laptop.waitFor('the panel to close', (d) => !d.panels.settings);
            await laptop.page.waitForTimeout(500);  // and to fade out
                    for (const name of ['Tagline', 'PlayButton', 'SettingsButton', 'TitleTile1']) {
                await measure(look, name, 4.5);
            }
            await laptop.click('PlayButton');
            await laptop.waitFor('the tutorial', (d) => d.scene === 'Game' && d.panels.tutorial);
            for (const name of ['TutorialTitle', 'TutorialLine1', 'GotItButton']) {
                await measure(look, name, 4.5);
            }
            await laptop.click('GotItButton');
            await laptop.waitFor('play', (d) => d.state === 'Active' && !d.panels.tutorial);
            await laptop.page.waitForTimeout(500);
            for (const name of ['Word1', 'Piece [0, 0]', 'LevelValue', 'MovesCaption']) {
                await measure(look, name, 4.5);
            }
            const ring = await contrastOfChange(laptop, 'Piece [0, 0]', async () => {
                await laptop.page.keyboard.press('ArrowRight');
                await laptop.waitFor('the cursor', (d) => d.cursor !== null);
                await laptop.settledRect('Piece [0, 0]');
            });
            record(look, 'cursor ring', ring, 3);
        }
        console.log(figures.join('\n'));
        assert.deepEqual(laptop.errors, []);
    });
});
