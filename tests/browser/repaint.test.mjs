// The page repaints only the regions a frame changes: after moves, a panel and the menu, the
// canvas must hold exactly what painting the same frame whole gives.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {Phone, startServer} from './harness.mjs';

// Keeps the canvas's pixels, paints the frame on screen whole, and counts the pixels that
// differ, with their bounding box.
async function staleAfterWholeRepaint(player) {
    return player.page.evaluate(async () => {
        const canvas = document.getElementById('game');
        const read = () =>
            new Uint32Array(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.buffer);
        const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
        const partial = read();
        const frames = window.wordloop.animationFrames();
        window.wordloop.repaintWhole();
        while (window.wordloop.animationFrames() === frames) {
            await frame();
        }
        await frame();
        const whole = read();
        let count = 0;
        let box = null;
        for (let i = 0; i < whole.length; ++i) {
            if (partial[i] !== whole[i]) {
                ++count;
                const x = i % canvas.width;
                const y = Math.floor(i / canvas.width);
                box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)] : [x, y, x, y];
            }
        }
        return {count, box};
    });
}

describe('the canvas painted region by region', () => {
    let server;
    before(async () => {
        server = await startServer();
    });
    after(async () => {
        server.server.close();
    });

    it('holds what a whole repaint gives after moves and a panel', async () => {
        const player = await Phone.open(server.url);
        try {
            await player.load();
            await player.page.evaluate(() => {
                localStorage.setItem('wordloop.level', 'int:66');
                localStorage.setItem('wordloop.tutorial_completed', 'int:1');
            });
            await player.reload();
            await player.tap('PlayButton');
            await player.waitFor('the level', (d) => d.state === 'Active' && d.mover === 'idle');
            const rest = () => player.waitFor('rest', (d) => d.mover === 'idle');
            // At rest, the hint worked out (its button lights up when it is): nothing changes
            // between the two paintings.
            const still = async () => {
                await player.waitFor('the hint', (d) => d.hint !== null || d.state !== 'Active');
                let frames = await player.page.evaluate(() => window.wordloop.animationFrames());
                for (let since = Date.now(); Date.now() - since < 300; ) {
                    await new Promise((r) => setTimeout(r, 50));
                    const now = await player.page.evaluate(() => window.wordloop.animationFrames());
                    if (now !== frames) {
                        frames = now;
                        since = Date.now();
                    }
                }
            };
            const steps = [
                ['a row moved', () => player.dragTile(2, 3, 'right')],
                ['a column moved', () => player.dragTile(4, 1, 'down')],
                ['the pause panel open', async () => {
                    await player.tap('PauseButton');
                    await player.settledRect('PauseCloseButton');
                }],
                ['the pause panel closed', async () => {
                    await player.tap('PauseCloseButton');
                    await new Promise((r) => setTimeout(r, 800));
                    await rest();
                }],
            ];
            for (const [what, step] of steps) {
                await step();
                await still();
                const stale = await staleAfterWholeRepaint(player);
                assert.equal(stale.count, 0, `${what}: pixels left stale, within ${JSON.stringify(stale.box)}`);
            }
            assert.deepEqual(player.errors, []);
        } finally {
            await player.close();
        }
    });
});
