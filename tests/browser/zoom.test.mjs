// Zoom is the player's: the page never blocks it, two fingers pinch it larger, and one finger
// still plays the game.
import assert from 'node:assert/strict';
import {after, before, describe} from 'node:test';

import {Phone, startServer, steps} from './harness.mjs';

function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

describe('a phone zooms the page', () => {
    let server;
    let phone;
    const step = steps();

    before(async () => {
        const started = await startServer();
        server = started.server;
        phone = await Phone.open(started.url);
        await phone.load();
    });

    after(async () => {
        if (phone) {
            await phone.close();
        }
        if (server) {
            server.close();
        }
    });

    step('the viewport allows zoom', async () => {
        const view = await phone.page.evaluate(() => document.querySelector('meta[name=viewport]').content);
        assert.doesNotMatch(view, /user-scalable|maximum-scale/);
    });

    // Headless Chromium does not zoom for a synthetic pinch, so what could stop one is checked
    // instead: the page's styles and its own touch handlers.
    step('two fingers are left to the browser, one finger is kept for the game', async () => {
        const seen = await phone.page.evaluate(() => {
            const canvas = document.getElementById('game');
            const touch = (id, x) => new Touch({identifier: id, target: canvas, clientX: x, clientY: 400});
            // dispatchEvent is false when a handler kept the browser's own gesture from happening.
            const lets = (type, touches) =>
                canvas.dispatchEvent(new TouchEvent(type, {touches, cancelable: true, bubbles: true}));
            return {
                styles: [getComputedStyle(canvas).touchAction, getComputedStyle(document.body).touchAction],
                pinch: [lets('touchstart', [touch(1, 150), touch(2, 250)]), lets('touchmove', [touch(1, 140), touch(2, 260)])],
                drag: [lets('touchstart', [touch(1, 150)]), lets('touchmove', [touch(1, 200)])],
            };
        });
        for (const style of seen.styles) {
            assert.match(style, /pinch-zoom|auto|manipulation/, 'no style blocks pinching');
        }
        assert.deepEqual(seen.pinch, [true, true], 'a pinch goes to the browser');
        assert.deepEqual(seen.drag, [false, false], 'a drag stays with the game');
        assert.deepEqual(phone.errors, []);
    });
});
