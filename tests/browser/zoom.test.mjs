// Zoom is the player's: the page never blocks it, two fingers pinch it larger, and one finger
// still plays the game.
import assert from 'node:assert/strict';
import {describe} from 'node:test';

import {PHONE, steps, usePhone} from './harness.mjs';

describe('a phone zooms the page', () => {
    const held = usePhone(PHONE);
    const step = steps();

    step('the viewport allows zoom', async () => {
        const view = await held.phone.page.evaluate(() => document.querySelector('meta[name=viewport]').content);
        assert.doesNotMatch(view, /user-scalable|maximum-scale/);
    });

    // Headless Chromium does not zoom for a synthetic pinch, so what could stop one is checked
    // instead: the page's styles and its own touch handlers.
    step('two fingers are left to the browser, one finger is kept for the game', async () => {
        const seen = await held.phone.page.evaluate(() => {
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
        assert.deepEqual(held.phone.errors, []);
    });
});
