// The browser build on a laptop: the game's keys reach the engine and keep the page's own
// meaning from happening, other keys are left alone, and buttons show the hand cursor.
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
            ['z', null],
            ['Tab', null],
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
});
