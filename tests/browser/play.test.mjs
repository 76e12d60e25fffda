// The browser build played as players do: on a phone by touch (a tap then a swipe, the undo
// and hint buttons, How to play from the pause panel), and on a laptop by keys (the cursor and its line,
// undo and redo, Enter and Space on the panels). Every check reads the game's dump.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {LAPTOP, Phone, PHONE, shifted, startServer} from './harness.mjs';

// A level of five words: no handful of shifts completes it, so every move here stays a move.
const MANY_WORDS_LEVEL = 66;

// Opens the game with the stored level set to a level of many words (the tutorial still
// unseen unless `tutorialSeen`).
async function openAtLevel(url, device, tutorialSeen) {
    const player = await Phone.open(url, device);
    await player.load();
    await player.page.evaluate(
        ([level, seen]) => {
            localStorage.setItem('wordloop.level', `int:${level}`);
            if (seen) {
                localStorage.setItem('wordloop.tutorial_completed', 'int:1');
            }
        },
        [MANY_WORDS_LEVEL, tutorialSeen]
    );
    await player.reload();
    assert.equal((await player.dump()).prefs.level, MANY_WORDS_LEVEL);
    return player;
}

// The dump once the page has come to rest: it takes frames while anything is due, input
// included, and none at rest, so once its count of frames has stayed put for a while the last
// input has been handled.
async function framesLater(player) {
    const frames = () => player.page.evaluate(() => window.wordloop.animationFrames());
    const giveUp = Date.now() + 20000;
    let last = await frames();
    let stillSince = Date.now();
    while (Date.now() - stillSince < 250) {
        if (Date.now() > giveUp) {
            throw new Error('the page never came to rest');
        }
        await new Promise((resolve) => setTimeout(resolve, 25));
        const now = await frames();
        if (now !== last) {
            last = now;
            stillSince = Date.now();
        }
    }
    return player.dump();
}

// The dump once, besides, the tiles are still: what the last input started has finished.
async function settled(player) {
    await framesLater(player);
    return player.waitFor('the tiles to settle', (d) => d.mover === 'idle');
}

describe('a phone plays by touch: taps, undo, How to play', () => {
    let server;
    let phone;

    before(async () => {
        const started = await startServer();
        server = started.server;
        phone = await openAtLevel(started.url, PHONE, true);
        await phone.tap('PlayButton');
        await phone.waitFor('the game', (d) => d.scene === 'Game' && d.state === 'Active' && d.mover === 'idle');
    });

    after(async () => {
        if (phone) {
            await phone.close();
        }
        if (server) {
            server.close();
        }
    });

    it('a tap on a tile moves nothing later: the next swipe moves only its own line, Pause none', async () => {
        let d = await settled(phone);
        const moves = d.moves;
        // A tap, then a swipe on another tile.
        let board = d.board;
        await phone.tap('Piece [1, 2]');
        d = await framesLater(phone);
        assert.equal(d.mover, 'idle', 'a tap left the mover armed');
        assert.deepEqual(d.board, board, 'a tap moved a line');
        d = await phone.dragTile(4, 6, 'down');
        d = await settled(phone);
        assert.deepEqual(d.board, shifted(board, 4, 6, 'down'));
        assert.equal(d.moves, moves + 1);
        // A tap, then Pause.
        board = d.board;
        await phone.tap('Piece [3, 5]');
        assert.equal((await framesLater(phone)).mover, 'idle', 'a tap left the mover armed');
        await phone.tap('PauseButton');
        await phone.waitFor('the pause panel', (x) => x.panels.pause);
        d = await settled(phone);
        assert.deepEqual(d.board, board, 'a line moved under the pause panel');
        assert.equal(d.moves, moves + 1);
        await phone.tap('PauseCloseButton');
        await phone.waitFor('the pause panel to close', (x) => !x.panels.pause);
        assert.deepEqual(phone.errors, []);
    });

    it('the hint button by touch: par shows, one tap shows the arrow, the next makes the move', async () => {
        let d = await phone.waitFor('par and a hint', (x) => x.par !== null && x.hint !== null, 20000);
        assert.ok(Number.isInteger(d.par) && d.par > 0, `par ${d.par}`);
        const board = d.board;
        const moves = d.moves;
        const hint = d.hint;
        const used = d.hintsUsed;
        await phone.tap('HintButton');
        d = await phone.waitFor('the hint arrow', (x) => x.hintShown);
        assert.deepEqual(d.board, board, 'showing the hint moved a line');
        assert.equal(d.hintsUsed, used + 1);
        await phone.tap('HintButton');
        d = await settled(phone);
        const row = hint.kind === 'row';
        assert.deepEqual(d.board, shifted(board, row ? 0 : hint.index, row ? hint.index : 0, hint.direction));
        assert.equal(d.moves, moves + 1);
        assert.equal(d.hintShown, false);
        assert.deepEqual(phone.errors, []);
    });

    it('tapping the undo button takes moves back, board and counter, one a tap', async () => {
        let d = await settled(phone);
        const start = d.board;
        const moves = d.moves;
        d = await phone.dragTile(2, 3, 'right');
        const once = d.board;
        assert.deepEqual(once, shifted(start, 2, 3, 'right'));
        d = await phone.dragTile(0, 1, 'up');
        assert.deepEqual(d.board, shifted(once, 0, 1, 'up'));
        assert.equal(d.moves, moves + 2);
        assert.equal(d.redoDepth, 0);

        const steps = [
            // [the board after the tap, moves, redoDepth]
            [once, moves + 1, 1],
            [start, moves, 2],
        ];
        for (const [board, count, redo] of steps) {
            phone.sounds.length = 0;
            await phone.tap('UndoButton');
            d = await phone.waitFor('the undo to finish', (x) => x.moves === count && x.mover === 'idle');
            assert.deepEqual(d.board, board);
            assert.equal(d.undoDepth, count);
            assert.equal(d.redoDepth, redo);
            assert.ok(phone.sounds.includes('slide'), `an undo glides like a move: ${JSON.stringify(phone.sounds)}`);
        }
        assert.deepEqual(phone.errors, []);
    });

    it('"?" on the pause panel shows the tutorial over still tiles; "Got it" returns to the pause panel', async () => {
        let d = await settled(phone);
        const board = d.board;
        const moves = d.moves;
        await phone.tap('PauseButton');
        await phone.waitFor('the pause panel', (x) => x.panels.pause);
        await phone.tap('HowToPlayButton');
        d = await phone.waitFor('the tutorial', (x) => x.panels.tutorial && !x.panels.pause);
        assert.equal(d.state, 'Active');
        // A drag on a tile under the tutorial does nothing.
        const from = await phone.toPage(0, 0);
        const tile = await phone.rect('Piece [2, 7]');
        const at = await phone.toPage(tile.x + tile.w / 2, tile.y + tile.h / 2);
        await phone.touchDrag(at, {x: at.x - 160 * from.scale, y: at.y});
        d = await settled(phone);
        assert.deepEqual(d.board, board);
        assert.equal(d.moves, moves);
        assert.equal(d.panels.tutorial, true);

        await phone.tap('GotItButton');
        d = await phone.waitFor('the tutorial to close', (x) => !x.panels.tutorial);
        assert.equal(d.panels.pause, true);
        assert.equal(d.state, 'Active');
        assert.equal(d.prefs.tutorial_completed, 1);
        await phone.tap('PauseCloseButton');
        await phone.waitFor('the pause panel to close', (x) => !x.panels.pause);
        d = await phone.dragTile(2, 7, 'left');
        assert.deepEqual(d.board, shifted(board, 2, 7, 'left'));
        assert.equal(d.moves, moves + 1);
        assert.deepEqual(phone.errors, []);
    });
});

describe('a laptop plays by keys: the cursor, undo and redo, Enter and Space', () => {
    let server;
    let laptop;

    before(async () => {
        const started = await startServer();
        server = started.server;
        laptop = await openAtLevel(started.url, LAPTOP, false);
        await laptop.click('PlayButton');
        await laptop.waitFor('the tutorial', (d) => d.scene === 'Game' && d.panels.tutorial);
    });

    after(async () => {
        if (laptop) {
            await laptop.close();
        }
        if (server) {
            server.close();
        }
    });

    const press = async (key) => {
        await laptop.page.keyboard.press(key);
        return settled(laptop);
    };

    it('Enter and Space press the shown panel\'s main button', async () => {
        const cases = [
            // [the key that shows the panel (none: it shows already), the panel, the key]
            [null, 'tutorial', 'Enter'],
            ['Escape', 'pause', 'Space'],
            ['Escape', 'pause', 'Enter'],
        ];
        for (const [opens, panel, key] of cases) {
            if (opens) {
                await laptop.page.keyboard.press(opens);
            }
            await laptop.waitFor(`the ${panel} panel`, (d) => d.panels[panel]);
            await laptop.page.keyboard.press(key);
            const d = await laptop.waitFor(`${key} to close the ${panel} panel`, (x) => !x.panels[panel]);
            assert.equal(d.state, 'Active', `${key} on the ${panel} panel`);
        }
        assert.equal((await laptop.dump()).prefs.tutorial_completed, 1);
        assert.deepEqual(laptop.errors, []);
    });

    it('arrows move the cursor, wrapping; Shift+arrow shifts its tile\'s line and the cursor goes along', async () => {
        let d = await settled(laptop);
        assert.equal(d.cursor, null);
        let board = d.board;
        let moves = d.moves;
        const cases = [
            // [key, the cursor after it, the direction the cursor's line shifts]
            ['ArrowRight', [0, 0]],  // the first arrow only shows the cursor
            ['ArrowDown', [0, 1]],
            ['ArrowLeft', [5, 1]],
            ['ArrowUp', [5, 0]],
            ['ArrowUp', [5, 7]],
            ['Shift+ArrowRight', [0, 7], 'right'],
            ['Shift+ArrowUp', [0, 6], 'up'],
            ['Shift+ArrowLeft', [5, 6], 'left'],
            ['Shift+ArrowDown', [5, 7], 'down'],
        ];
        let at = [0, 0];
        for (const [key, cursor, shifts] of cases) {
            d = await press(key);
            if (shifts) {
                board = shifted(board, at[0], at[1], shifts);
                ++moves;
            }
            assert.deepEqual(d.cursor, {column: cursor[0], row: cursor[1]}, key);
            assert.deepEqual(d.board, board, key);
            assert.equal(d.moves, moves, key);
            at = cursor;
        }
        assert.deepEqual(laptop.errors, []);
    });

    it('Ctrl+Z and Cmd+Z undo, Ctrl+Y and Ctrl+Shift+Z redo, and redo with nothing undone does nothing', async () => {
        let d = await settled(laptop);
        const boards = [d.board];
        const moves = d.moves;
        for (const key of ['Shift+ArrowLeft', 'Shift+ArrowDown']) {
            d = await press(key);
            boards.push(d.board);
        }
        assert.equal(d.moves, moves + 2);
        assert.notDeepEqual(boards[1], boards[0]);
        assert.notDeepEqual(boards[2], boards[1]);
        const cases = [
            // [key, which board (how many of the two moves stand), redoDepth]
            ['Control+z', 1, 1],
            ['Meta+z', 0, 2],
            ['Control+y', 1, 1],
            ['Control+Shift+Z', 2, 0],
            ['Control+y', 2, 0],
            ['Meta+z', 1, 1],
        ];
        for (const [key, standing, redo] of cases) {
            d = await press(key);
            assert.deepEqual(d.board, boards[standing], key);
            assert.equal(d.moves, moves + standing, key);
            assert.equal(d.undoDepth, d.moves, key);
            assert.equal(d.redoDepth, redo, key);
        }
        assert.deepEqual(laptop.errors, []);
    });
});
