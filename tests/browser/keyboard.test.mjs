// The browser build on a laptop: the game's keys reach the engine and keep the page's own
// meaning from happening, other keys are left alone, buttons show the hand cursor, and every
// screen works by the keyboard alone.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {LAPTOP, Phone, startServer} from './harness.mjs';

describe('a laptop plays Wordloop with keys and a mouse', () => {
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

    it('hands the game its keys, numbered as the engine takes them, and only those', async () => {
        // Watches what reaches the engine and whether the page's default was kept from it.
        await laptop.page.evaluate(() => {
            window.keyLog = [];
            // The first call of an export puts the bare export in its place; a number the game
            // ignores makes that happen before the watch goes in.
            Module._wl_key(-1, 0, 0);
            const engineKey = Module._wl_key;
            Module._wl_key = (key, shift, ctrl) => {
                window.keyLog.push(['engine', key, shift, ctrl]);
                engineKey(key, shift, ctrl);
            };
            window.addEventListener('keydown', (e) => window.keyLog.push(['page', e.key, e.defaultPrevented]));
        });
        const cases = [
            // [what Playwright presses, what the engine gets (key, shift, ctrl) or null]
            ['ArrowLeft', [0, 0, 0]],
            ['ArrowRight', [1, 0, 0]],
            ['Shift+ArrowUp', [2, 1, 0]],
            ['Shift+ArrowDown', [3, 1, 0]],
            ['Enter', [4, 0, 0]],
            ['Space', [5, 0, 0]],
            ['Escape', [6, 0, 0]],
            ['Control+z', [7, 0, 1]],
            ['Meta+z', [7, 0, 1]],
            ['Control+Shift+Z', [7, 1, 1]],
            ['Control+y', [8, 0, 1]],
            ['Tab', [10, 0, 0]],
            ['Shift+Tab', [10, 1, 0]],
            ['z', null],
            ['Alt+ArrowLeft', null],
            ['Control+x', null],
        ];
        for (const [press, expected] of cases) {
            await laptop.page.evaluate(() => (window.keyLog = []));
            await laptop.page.keyboard.press(press);
            const log = await laptop.page.evaluate(() => window.keyLog);
            const toEngine = log.filter((l) => l[0] === 'engine').map((l) => l.slice(1));
            const page = log.filter((l) => l[0] === 'page' && !['Shift', 'Control', 'Meta', 'Alt'].includes(l[1]));
            assert.deepEqual(toEngine, expected ? [expected] : [], press);
            assert.equal(page.length, 1, press);
            assert.equal(page[0][2], expected !== null, `${press}: the page's default kept from happening`);
        }
        assert.deepEqual(laptop.errors, []);
    });

    it('draws a long word smaller so it keeps the margin inside its slot, outline and all', async () => {
        // What the canvas is asked to draw, as the text pictures it sets, in canvas units: each
        // word's letters, and its outline where it has one.
        const drawn = await laptop.page.evaluate(() => {
            const wl = Module.wl;
            const seen = [];
            // A word slot's label: 326 units wide, 54-unit letters, 18 units of margin; found:
            // a 4-unit outline.
            for (const word of ['WOODWORK', 'DOWNTOWN', 'NOVEMBER', 'WEREWOLF', 'TOMORROW', 'CAT']) {
                for (const [outlineTint, outline] of [[[0, 0, 0, 0], 0], [[0.04, 0.29, 0.12, 1], 4]]) {
                    wl.forgetTextPictures();
                    wl.drawText(word, 540, 300, 326, 112, 0, [0, 0.75, 0.12, 1], 54, true, 1, 18, outlineTint, outline);
                    for (const p of wl.textPictures.values()) {
                        const width = p.width / wl.fit.scale;
                        seen.push({text: p.text, width, outline: 0, stroked: false});
                        if (p.outlinePx > 0) {
                            seen.push({text: p.text, width, outline: (2 * p.outlinePx) / wl.fit.scale, stroked: true});
                        }
                    }
                }
            }
            return seen;
        });
        const filled = drawn.filter((d) => !d.stroked);
        assert.equal(filled.length, 12);
        for (const d of filled) {
            assert.ok(d.width <= 326 - 2 * 18 + 0.01, `${d.text} drawn ${d.width} units wide`);
        }
        // The short word keeps its full size, found or not.
        const cat = filled.filter((d) => d.text === 'CAT');
        assert.equal(cat[0].width, cat[1].width);
        // A found word's outline goes under its letters, 4 units outside their edge.
        const strokes = drawn.filter((d) => d.stroked);
        assert.equal(strokes.length, 6);
        assert.ok(strokes.every((d) => Math.abs(d.outline - 8) < 1e-6), JSON.stringify(strokes));
        for (const s of strokes) {
            const letters = filled.find((d) => d.text === s.text && d.width === s.width);
            assert.ok(letters, `${s.text}: outline and letters at one size`);
        }
    });

    it('shows the hand cursor over a button and the arrow elsewhere', async () => {
        const cursor = () => laptop.page.evaluate(() => getComputedStyle(document.getElementById('game')).cursor);
        const waitCursor = (want) =>
            laptop.page.waitForFunction((w) => getComputedStyle(document.getElementById('game')).cursor === w, want, {
                timeout: 5000,
            });
        const play = await laptop.centreOf('PlayButton');
        await laptop.page.mouse.move(play.x, play.y);
        await waitCursor('pointer');
        const corner = await laptop.toPage(20, 20);
        await laptop.page.mouse.move(corner.x, corner.y);
        await waitCursor('auto');
        assert.equal(await cursor(), 'auto');
    });

    it('Escape pressed on the keyboard opens and closes the pause panel', async () => {
        await laptop.click('PlayButton');
        await laptop.waitFor('the game', (d) => d.scene === 'Game' && d.panels.tutorial);
        await laptop.click('GotItButton');
        await laptop.waitFor('the tutorial to close', (d) => d.state === 'Active' && !d.panels.tutorial);
        await laptop.page.keyboard.press('Escape');
        await laptop.waitFor('the pause panel', (d) => d.panels.pause);
        await laptop.page.waitForTimeout(300);
        await laptop.page.keyboard.press('Escape');
        await laptop.waitFor('the pause panel to close', (d) => !d.panels.pause);
        assert.deepEqual(laptop.errors, []);
    });

    // Presses a key, lets a panel slide, returns the dump.
    const press = async (key) => {
        await laptop.page.keyboard.press(key);
        await laptop.page.waitForTimeout(450);
        return laptop.dump();
    };
    const tabTo = async (name) => {
        let d = await laptop.dump();
        for (let i = 0; i < 12 && d.focus !== name; ++i) {
            d = await press('Tab');
        }
        assert.equal(d.focus, name);
        return d;
    };

    it('goes from play to the menu, its settings, a level, the pause panel and back by keys alone', async () => {
        let d = await laptop.waitFor('play', (x) => x.scene === 'Game' && x.state === 'Active');
        assert.equal(d.focus, null);
        d = await press('Escape');
        assert.equal(d.panels.pause, true);
        assert.equal(d.focus, null, 'no ring before Tab');
        d = await press('Tab');
        assert.equal(d.focus, 'PauseCloseButton');
        await tabTo('MenuButton');
        const keys = async (steps) => {
            for (const [key, focus] of steps) {
                d = await press(key);
                assert.equal(d.focus, focus, key);
            }
        };
        await keys([
            ['Enter', 'PlayButton'],
            ['ArrowDown', 'SettingsButton'],
            ['Enter', 'SettingsCloseButton'],
        ]);
        // The settings' rows, found by Tab wherever they stand.
        await tabTo('SoundSlider');
        await keys([['ArrowRight', 'SoundSlider']]);
        await tabTo('SettingsCloseButton');
        await keys([['Space', 'PlayButton']]);
        assert.equal(d.scene, 'Menu');
        assert.equal(d.prefs.sound_value, 0.75);
        d = await press('Enter');
        assert.equal(d.scene, 'Game');
        assert.equal(d.state, 'Active');

        // The arrows are the board's in play; the hints finish the level.
        d = await press('ArrowRight');
        assert.equal(d.focus, null);
        assert.deepEqual(d.cursor, {column: 0, row: 0});
        d = await laptop.waitFor('par', (x) => x.hint !== null);
        for (let i = 0; i < 40 && d.state === 'Active'; ++i) {
            await press('h');
            d = await press('h');
        }
        assert.equal(d.state, 'NextAwait');
        await laptop.waitFor('the level-complete panel', (x) => x.panels.levelComplete);
        await laptop.page.waitForTimeout(300);
        d = await press('Tab');
        assert.equal(d.focus, 'NextButton');
        d = await press('Enter');
        assert.equal(d.level, 2);

        // "?" and "Got it" back to the pause panel, then Menu and Play at the same level.
        await tabTo('PauseButton');
        d = await press('Enter');
        assert.equal(d.panels.pause, true);
        await tabTo('HowToPlayButton');
        d = await press('Enter');
        assert.equal(d.panels.tutorial, true);
        assert.equal(d.focus, 'GotItButton');
        d = await press('Enter');
        assert.equal(d.panels.tutorial, false);
        assert.equal(d.panels.pause, true);
        await tabTo('MenuButton');
        d = await press('Enter');
        assert.equal(d.scene, 'Menu');
        d = await press('Enter');
        assert.equal(d.scene, 'Game');
        assert.equal(d.level, 2);
        assert.deepEqual(laptop.errors, []);
    });
});
