// The browser build under a thumb: every target at least 44 CSS px on a phone upright, the redo
// button beside undo, a found word felt (its chime and a short buzz), and the phone turned
// sideways, where the board stands beside the words with tiles still a thumb wide.
import assert from 'node:assert/strict';
import {after, before, describe} from 'node:test';

import {
    Phone,
    PHONE,
    PHONE_SIDEWAYS,
    readable,
    recordVibrations,
    shifted,
    solve,
    startServer,
    steps,
    takeVibrations,
} from './harness.mjs';

const THUMB = 44;  // CSS px
const FOUND_BUZZ = 30;
const GREEN = '0,190,30,255';
// A level of five words: its solution finds them one by one.
const MANY_WORDS_LEVEL = 66;

async function assertThumbSized(phone, names) {
    for (const name of names) {
        const r = await phone.pageRect(name);
        assert.ok(r.w >= THUMB && r.h >= THUMB, `${name} is ${r.w.toFixed(1)} x ${r.h.toFixed(1)} CSS px`);
    }
}

function tileNames() {
    const names = [];
    for (let r = 0; r < 8; ++r) {
        for (let c = 0; c < 6; ++c) {
            names.push(`Piece [${c}, ${r}]`);
        }
    }
    return names;
}

function foundCount(d) {
    return d.labels.filter((l) => l.shown && l.color.join(',') === GREEN).length;
}

// A phone at the menu, with stored progress set before the game read it: the tutorial seen,
// this level.
async function openAtMenu(url, device, level) {
    const phone = await Phone.open(url, device);
    await recordVibrations(phone.page);
    await phone.load();
    await phone.page.evaluate((lvl) => {
        localStorage.setItem('wordloop.level', `int:${lvl}`);
        localStorage.setItem('wordloop.tutorial_completed', 'int:1');
    }, level);
    await phone.reload();
    return phone;
}

// ... and in play at that level.
async function openAt(url, device, level) {
    const phone = await openAtMenu(url, device, level);
    await phone.tap('PlayButton');
    await phone.waitFor('a still board', (d) => d.scene === 'Game' && d.state === 'Active' && d.mover === 'idle');
    return phone;
}

// One phone for a describe block, opened by `open(url)` on a server of its own; closed after,
// with no error on its page.
function usePhone(open) {
    const held = {};
    before(async () => {
        const started = await startServer();
        held.server = started.server;
        held.phone = await open(started.url);
    });
    after(async () => {
        if (held.phone) {
            assert.deepEqual(held.phone.errors, []);
            await held.phone.close();
        }
        if (held.server) {
            held.server.close();
        }
    });
    return held;
}

describe('a phone upright: every target a thumb wide, redo by touch', () => {
    const held = usePhone(async (url) => {
        const opened = await Phone.open(url, PHONE);
        await opened.load();
        return opened;
    });
    const step = steps();

    step('the menu and its settings panel, sliders included', async () => {
        const {phone} = held;
        await assertThumbSized(phone, ['PlayButton', 'SettingsButton', 'QuitButton']);
        await phone.tap('SettingsButton');
        await phone.waitFor('the settings', (d) => d.panels.settings);
        await assertThumbSized(phone, ['MusicSlider', 'SoundSlider', 'LongDragsButton', 'SettingsCloseButton']);
        await phone.tap('SettingsCloseButton');
        await phone.waitFor('the settings to close', (d) => !d.panels.settings);
    });

    step('the tutorial, the top bar and every tile', async () => {
        const {phone} = held;
        await phone.tap('PlayButton');
        await phone.waitFor('the tutorial', (d) => d.state === 'Tutorial' && d.panels.tutorial);
        await assertThumbSized(phone, ['GotItButton']);
        await phone.tap('GotItButton');
        await phone.waitFor('play', (d) => d.state === 'Active' && !d.panels.tutorial);
        await assertThumbSized(phone, ['PauseButton', 'RedoButton', 'UndoButton', 'HintButton', ...tileNames()]);
    });

    step('the pause panel', async () => {
        const {phone} = held;
        await phone.tap('PauseButton');
        await phone.waitFor('the pause panel', (d) => d.panels.pause);
        await assertThumbSized(phone, [
            'MusicSlider',
            'SoundSlider',
            'HowToPlayButton',
            'PauseCloseButton',
            'RestartButton',
            'QuitButton',
        ]);
        await phone.tap('PauseCloseButton');
        await phone.waitFor('the pause panel to close', (d) => !d.panels.pause);
    });

    step('the redo button replays what undo took back, and refuses once there is none', async () => {
        const {phone} = held;
        const start = await phone.waitFor('a still board', (d) => d.state === 'Active' && d.mover === 'idle');
        // A shift that spells no word, so the level stays open.
        const row = [0, 1, 2, 3, 4, 5, 6, 7].find(
            (r) => !start.words.some((w) => readable(shifted(start.board, 0, r, 'right'), w))
        );
        const moved = await phone.dragTile(0, row, 'right');
        assert.deepEqual(moved.board, shifted(start.board, 0, row, 'right'));
        assert.equal(moved.moves, 1);
        await phone.tap('UndoButton');
        let d = await phone.waitFor('the undo', (x) => x.moves === 0 && x.mover === 'idle');
        assert.deepEqual(d.board, start.board);
        assert.equal(d.redoDepth, 1);
        await phone.tap('RedoButton');
        d = await phone.waitFor('the redo', (x) => x.moves === 1 && x.mover === 'idle');
        assert.deepEqual(d.board, moved.board);
        assert.equal(d.redoDepth, 0);
        // Nothing left to redo: a tap changes nothing.
        await phone.tap('RedoButton');
        await new Promise((resolve) => setTimeout(resolve, 400));
        d = await phone.waitFor('a still board', (x) => x.mover === 'idle');
        assert.equal(d.moves, 1);
        assert.deepEqual(d.board, moved.board);
    });

    step('the level-complete panel', async () => {
        const {phone} = held;
        const start = await phone.waitFor('a still board', (d) => d.state === 'Active' && d.mover === 'idle');
        for (const m of await solve(start.board, start.words)) {
            await phone.dragTile(m.column, m.row, m.direction);
        }
        await phone.waitFor('the level-complete panel', (d) => d.panels.levelComplete);
        await assertThumbSized(phone, ['NextButton']);
    });
});

describe('a found word is felt', () => {
    const held = usePhone((url) => openAt(url, PHONE, MANY_WORDS_LEVEL));
    const step = steps();

    step('each shift that finds words chimes and buzzes once; the last one wins instead', async () => {
        const {phone} = held;
        const start = await phone.dump();
        await takeVibrations(phone.page);
        let found = foundCount(start);
        let newlyFound = 0;
        for (const m of await solve(start.board, start.words)) {
            const heard = phone.sounds.length;
            const d = await phone.dragTile(m.column, m.row, m.direction);
            const sounds = phone.sounds.slice(heard);
            const felt = await takeVibrations(phone.page);
            const now = foundCount(d);
            const chimes = sounds.filter((s) => s === 'found').length;
            const foundBuzzes = felt.filter((p) => p === FOUND_BUZZ).length;
            if (d.state === 'NextAwait') {
                assert.equal(chimes, 0, `the completing shift: ${JSON.stringify(sounds)}`);
                assert.ok(sounds.includes('win'), JSON.stringify(sounds));
            } else if (now > found) {
                ++newlyFound;
                assert.equal(chimes, 1, `a word found: ${JSON.stringify(sounds)}`);
                assert.equal(foundBuzzes, 1, `a word found: ${JSON.stringify(felt)}`);
            } else {
                assert.equal(chimes, 0, `no word found: ${JSON.stringify(sounds)}`);
                assert.equal(foundBuzzes, 0, `no word found: ${JSON.stringify(felt)}`);
            }
            found = now;
        }
        assert.ok(newlyFound > 0, 'the solution found no word before its last shift');
    });
});

describe('a phone sideways: the board beside the words', () => {
    const held = usePhone((url) => openAt(url, PHONE_SIDEWAYS, MANY_WORDS_LEVEL));
    const step = steps();

    step('tiles a thumb wide, the bar and the words right of the board, all on the page', async () => {
        const {phone} = held;
        await assertThumbSized(phone, tileNames());
        const board = await phone.pageRect('Board');
        const page = await phone.page.evaluate(() => [window.innerWidth, window.innerHeight]);
        for (const name of ['PauseButton', 'RedoButton', 'UndoButton', 'HintButton', 'Word1Bg', 'Word5Bg']) {
            const r = await phone.pageRect(name);
            assert.ok(r.x > board.x + board.w, `${name} at ${r.x.toFixed(1)}, the board ends at ${board.x + board.w}`);
            assert.ok(r.x + r.w <= page[0] && r.y >= 0 && r.y + r.h <= page[1], `${name} off the page`);
        }
        // The page's width is used: the drawn canvas spans most of it.
        const bar = await phone.pageRect('TopBar');
        assert.ok(bar.x + bar.w - board.x > 0.75 * page[0], `board to bar: ${bar.x + bar.w - board.x} of ${page[0]}`);
        // A word slot's text is drawn at least 15 CSS px tall: the slot is at least 100 px wide.
        const slot = await phone.pageRect('Word1Bg');
        assert.ok(slot.w >= 100 && slot.h >= 35, `a word slot is ${slot.w} x ${slot.h}`);
        await phone.screenshot('web-sideways.png');
    });

    step('a swipe shifts the row, undo and redo by touch', async () => {
        const {phone} = held;
        const start = await phone.waitFor('a still board', (d) => d.mover === 'idle');
        const moved = await phone.dragTile(2, 3, 'left');
        assert.deepEqual(moved.board, shifted(start.board, 2, 3, 'left'));
        await phone.tap('UndoButton');
        await phone.waitFor('the undo', (x) => x.moves === 0 && x.mover === 'idle');
        await phone.tap('RedoButton');
        const d = await phone.waitFor('the redo', (x) => x.moves === 1 && x.mover === 'idle');
        assert.deepEqual(d.board, moved.board);
    });
});

describe('long drags by touch, once turned on in the settings', () => {
    const held = usePhone((url) => openAtMenu(url, PHONE, MANY_WORDS_LEVEL));
    const step = steps();

    step('a finger held two and a half cells on shifts three cells, three moves', async () => {
        const {phone} = held;
        await phone.tap('SettingsButton');
        await phone.waitFor('the settings', (d) => d.panels.settings);
        await phone.tap('LongDragsButton');
        await phone.tap('SettingsCloseButton');
        await phone.waitFor('the settings to close', (d) => !d.panels.settings);
        await phone.tap('PlayButton');
        const start = await phone.waitFor(
            'a still board',
            (d) => d.scene === 'Game' && d.state === 'Active' && d.board && d.mover === 'idle'
        );
        const from = await phone.centreOf('Piece [0, 7]');
        const pitch = 160 * from.scale;
        const send = (type, points) => phone.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
        await send('touchStart', [{x: from.x, y: from.y, id: 1}]);
        for (let i = 1; i <= 10; ++i) {
            await send('touchMove', [{x: from.x + (2.5 * pitch * i) / 10, y: from.y, id: 1}]);
        }
        const d = await phone.waitFor('three shifts', (x) => x.moves === 3);
        await send('touchEnd', []);
        const after = await phone.waitFor('the tiles to settle', (x) => x.mover === 'idle');
        let expected = start.board;
        for (let i = 0; i < 3; ++i) {
            expected = shifted(expected, 0, 7, 'right');
        }
        assert.equal(d.moves, 3);
        assert.equal(after.moves, 3);
        assert.deepEqual(after.board, expected);
        await phone.tap('UndoButton');
        const undone = await phone.waitFor('one undo', (x) => x.moves === 2 && x.mover === 'idle');
        assert.deepEqual(undone.board, shifted(shifted(start.board, 0, 7, 'right'), 0, 7, 'right'));
    });
});
