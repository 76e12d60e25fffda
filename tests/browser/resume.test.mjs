// The level in play survives the page going away: a reload, the tab closed and opened again,
// a reload in the middle of a move. Each time the same board comes back, with its words,
// tiles, marks, label colours, moves and undo and redo history, or (cut in the middle of a
// move) the board before that move or after it.
import assert from 'node:assert/strict';
import {after, before, describe} from 'node:test';

import {Phone, PHONE, shifted, startServer, steps} from './harness.mjs';

// A level of five words: no handful of shifts completes it.
const MANY_WORDS_LEVEL = 66;

// What a player sees of the level in play, and what its history holds.
function kept(d) {
    return {
        level: d.level,
        words: d.words,
        board: d.board,
        solved: d.solved,
        labels: d.labels,
        moves: d.moves,
        undoDepth: d.undoDepth,
        redoDepth: d.redoDepth,
        boardState: d.boardState,
    };
}

describe('the board in play comes back after the page goes away', () => {
    const step = steps();
    let server;
    let url;
    let phone;

    async function play() {
        await phone.tap('PlayButton');
        return phone.waitFor('the game', (d) => d.scene === 'Game' && d.state === 'Active' && d.mover === 'idle');
    }

    before(async () => {
        const started = await startServer();
        server = started.server;
        url = started.url;
        phone = await Phone.open(url, PHONE);
        await phone.load();
        await phone.page.evaluate((level) => {
            localStorage.setItem('wordloop.level', `int:${level}`);
            localStorage.setItem('wordloop.tutorial_completed', 'int:1');
        }, MANY_WORDS_LEVEL);
        await phone.reload();
    });

    after(async () => {
        if (phone) {
            await phone.close();
        }
        if (server) {
            server.close();
        }
    });

    let played;
    let dealt;

    step('a dealt board is not taken up; moves and an undo make one to keep', async () => {
        let d = await play();
        assert.equal(d.resumed, false);
        dealt = d.board;
        d = await phone.dragTile(2, 3, 'right');
        d = await phone.dragTile(0, 1, 'up');
        d = await phone.dragTile(5, 6, 'left');
        await phone.tap('UndoButton');
        d = await phone.waitFor('the undo', (x) => x.mover === 'idle' && x.redoDepth === 1);
        assert.equal(d.moves, 2);
        assert.deepEqual(d.board, shifted(shifted(dealt, 2, 3, 'right'), 0, 1, 'up'));
        played = kept(d);
    });

    step('a reload brings it back whole', async () => {
        await phone.reload();
        const d = await play();
        assert.equal(d.resumed, true);
        assert.deepEqual(kept(d), played);
    });

    step('so does the tab closed and opened again', async () => {
        await phone.page.close();
        phone.page = await phone.context.newPage();
        phone.page.on('pageerror', (e) => phone.errors.push(e.message));
        phone.cdp = await phone.context.newCDPSession(phone.page);
        await phone.load();
        let d = await play();
        assert.equal(d.resumed, true);
        assert.deepEqual(kept(d), played);
        // The history came back too: two undos reach the dealt board.
        for (const moves of [1, 0]) {
            await phone.tap('UndoButton');
            d = await phone.waitFor(`the undo to ${moves}`, (x) => x.mover === 'idle' && x.moves === moves);
        }
        assert.deepEqual(d.board, dealt);
        assert.equal(d.redoDepth, 3);
    });

    step('a reload in the middle of a move leaves the board before it or after it', async (t) => {
        const cut = {before: 0, after: 0};
        // From at once to well after the glide's end.
        const delays = [0, 30, 80, 200, 500];
        for (let round = 0; round < delays.length; ++round) {
            const before = kept(await phone.dump());
            const from = await phone.centreOf('Piece [3, 2]');
            // A swipe, and the page goes a little later each round: before the move is judged
            // (its tiles still gliding) or after.
            const touch = (type, points) => phone.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
            await touch('touchStart', [{x: from.x, y: from.y, id: 1}]);
            await phone.page.waitForTimeout(40);
            await touch('touchMove', [{x: from.x, y: from.y + 80 * from.scale, id: 1}]);
            await touch('touchEnd', []);
            await phone.page.waitForTimeout(delays[round]);
            await phone.page.reload({waitUntil: 'commit'});
            await phone.waitReady();
            const d = await play();
            const now = kept(d);
            const moved = shifted(before.board, 3, 2, 'down');
            cut[d.moves === before.moves ? 'before' : 'after'] += 1;
            if (d.moves === before.moves) {
                assert.deepEqual(now, before, `round ${round}: the board before the move, whole`);
            } else {
                assert.equal(d.moves, before.moves + 1, `round ${round}`);
                assert.deepEqual(d.board, moved, `round ${round}: the board after the move`);
                assert.equal(d.undoDepth, before.undoDepth + 1);
                assert.equal(d.redoDepth, 0);
            }
            assert.equal(d.resumed, true);
        }
        t.diagnostic(`reloads before the move was judged: ${cut.before}, after: ${cut.after}`);
    });

    step('Restart lets the board go: the next launch deals the level afresh', async () => {
        await phone.tap('PauseButton');
        await phone.waitFor('the pause panel', (x) => x.panels.pause);
        await phone.page.waitForTimeout(300);
        await phone.tap('RestartButton');
        await phone.waitFor('the new deal', (x) => !x.panels.pause && x.moves === 0 && x.mover === 'idle');
        await phone.reload();
        const d = await play();
        assert.equal(d.resumed, false);
        assert.equal(d.level, MANY_WORDS_LEVEL);
        assert.equal(d.moves, 0);
        assert.deepEqual(phone.errors, []);
    });
});
