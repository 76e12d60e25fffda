// The browser build played as a screen reader's user plays it: everything read from the page's
// accessibility tree (roles and names: the board's grid, the words' list, the buttons, the news
// log), everything done with the keyboard. Two levels from a fresh start, the tutorial first.
import assert from 'node:assert/strict';
import {describe} from 'node:test';

import {LAPTOP, sleep, solve, steps, usePhone} from './harness.mjs';

// A gridcell's name: "D, row 2, column 5" and ", found" when a found word holds it.
const CELL = /^- gridcell "(.), row (\d+), column (\d+)(, found)?"( \[selected\])?/;

describe('a screen reader plays Wordloop with keys alone', () => {
    const held = usePhone(LAPTOP);
    const step = steps();

    // The board as the tree tells it: rows of letters from the top, and the cursor's cell.
    async function readBoard() {
        const tree = await held.phone.page.getByRole('grid', {name: 'Board'}).ariaSnapshot();
        const rows = [];
        let cursor = null;
        for (const line of tree.split('\n').map((l) => l.trim())) {
            const m = CELL.exec(line);
            if (!m) {
                continue;
            }
            const [row, column] = [Number(m[2]) - 1, Number(m[3]) - 1];
            rows[row] = (rows[row] || '').padEnd(column, '?') + m[1];
            if (m[5]) {
                cursor = {column, row};
            }
        }
        return {rows, cursor};
    }

    async function readWords() {
        const tree = await held.phone.page.getByRole('list', {name: 'Words'}).ariaSnapshot();
        return [...tree.matchAll(/listitem: (\w+), (found|not found)/g)].map((m) => ({word: m[1], found: m[2] === 'found'}));
    }

    async function news() {
        return held.phone.page.getByRole('log').ariaSnapshot();
    }

    async function waitForNews(pattern, what) {
        const end = Date.now() + 8000;
        for (;;) {
            const said = await news();
            if (pattern.test(said)) {
                return said;
            }
            if (Date.now() > end) {
                throw new Error(`no news of ${what}; the log: ${said}`);
            }
            await sleep(50);
        }
    }

    // Presses the focused button, which must be the one of that name.
    async function pressFocused(name) {
        const button = held.phone.page.getByRole('button', {name, exact: true});
        await button.waitFor({timeout: 8000});
        await held.phone.page.waitForFunction(
            (n) => document.activeElement && document.activeElement.textContent === n,
            name,
            {timeout: 8000}
        );
        await held.phone.page.keyboard.press('Enter');
    }

    async function waitForCursor(want) {
        const end = Date.now() + 8000;
        for (;;) {
            const {cursor} = await readBoard();
            if (cursor && (!want || (cursor.column === want.column && cursor.row === want.row))) {
                return cursor;
            }
            assert.ok(Date.now() < end, `the cursor at ${JSON.stringify(want)}, not ${JSON.stringify(cursor)}`);
            await sleep(20);
        }
    }

    // Arrows to the cell (the shortest way round), each followed in the tree, then Shift+arrow
    // for the move.
    async function makeMove(move) {
        let {cursor} = await readBoard();
        if (!cursor) {
            await held.phone.page.keyboard.press('ArrowRight');  // the first arrow shows the cursor
            cursor = await waitForCursor(null);
        }
        const steps = (from, to, size) => {
            const forward = (to - from + size) % size;
            return forward <= size - forward ? forward : forward - size;
        };
        const dx = steps(cursor.column, move.column, 6);
        const dy = steps(cursor.row, move.row, 8);
        const at = {...cursor};
        for (const [count, key, axis, size] of [
            [dx, dx > 0 ? 'ArrowRight' : 'ArrowLeft', 'column', 6],
            [dy, dy > 0 ? 'ArrowDown' : 'ArrowUp', 'row', 8],
        ]) {
            for (let i = 0; i < Math.abs(count); ++i) {
                await held.phone.page.keyboard.press(key);
                at[axis] = (at[axis] + Math.sign(count) + size) % size;
                await waitForCursor(at);
            }
        }
        const arrow = {left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown'}[move.direction];
        const row = move.direction === 'left' || move.direction === 'right';
        const told = `${row ? 'Row' : 'Column'} ${(row ? move.row : move.column) + 1} moved ${move.direction}`;
        // The log keeps its last few lines: a move shows as a change that ends with its news
        // (and any word it found).
        const before = await news();
        await held.phone.page.keyboard.press(`Shift+${arrow}`);
        const end = Date.now() + 8000;
        for (;;) {
            const now = await news();
            const last = now.split('\n').slice(-2).join('\n');
            if (now !== before && last.includes(told)) {
                break;
            }
            assert.ok(Date.now() < end, `no news of '${told}'; the log: ${now}`);
            await sleep(30);
        }
        await sleep(350);  // the glide
    }

    async function playLevel(level) {
        await waitForNews(new RegExp(`Level ${level}, \\d+ words?`), `level ${level}`);
        const {rows} = await readBoard();
        const words = await readWords();
        assert.equal(rows.length, 8);
        assert.ok(rows.every((r) => r.length === 6), JSON.stringify(rows));
        assert.ok(words.length > 0 && words.every((w) => !w.found), JSON.stringify(words));
        const moves = await solve(rows, words.map((w) => w.word));
        for (const move of moves) {
            await makeMove(move);
        }
        const said = await waitForNews(/Level complete in (\d+) moves?/, `level ${level} complete`);
        assert.match(said, new RegExp(`Level complete in ${moves.length} moves?`));
        assert.ok((await readWords()).every((w) => w.found), 'every word found, as the list says');
        const found = (await held.phone.page.getByRole('grid', {name: 'Board'}).ariaSnapshot()).match(/, found"/g) || [];
        assert.ok(found.length >= Math.min(...words.map((w) => w.word.length)), 'found cells are named so');
        // The level-complete panel takes the focus to Next.
        await pressFocused('Next');
    }

    step('the menu\'s Play button, found by role and name, opens the game', async () => {
        const play = held.phone.page.getByRole('button', {name: 'Play', exact: true});
        await play.focus();
        await held.phone.page.keyboard.press('Enter');
        await waitForNews(/How to play/, 'the tutorial');
    });

    step('the tutorial\'s Got it takes the focus and the Enter key', async () => {
        await pressFocused('Got it');
        await held.phone.page.getByRole('button', {name: 'Got it'}).waitFor({state: 'detached', timeout: 8000});
    });

    step('level 1 is finished by keys alone, told move by move', async () => {
        // A screen reader's user comes to the board; the focus follows the cursor from then on.
        await held.phone.page.getByRole('grid', {name: 'Board'}).getByRole('gridcell').first().focus();
        await playLevel(1);
    });

    step('level 2 too', async () => {
        await playLevel(2);
        await waitForNews(/Level 3, \d+ words?/, 'level 3');
        const d = await held.phone.dump();
        assert.equal(d.level, 3);
        assert.equal(d.prefs.level, 3);
        assert.deepEqual(held.phone.errors, []);
    });

    step('a slider moves by its arrow keys and moves the game\'s own', async () => {
        await held.phone.page.keyboard.press('Escape');
        const music = held.phone.page.getByRole('slider', {name: 'Music volume'});
        await music.waitFor({timeout: 8000});
        await music.focus();
        const before = (await held.phone.dump()).sliders.MusicSlider;
        await held.phone.page.keyboard.press('ArrowLeft');
        await held.phone.page.keyboard.press('ArrowLeft');
        const d = await held.phone.waitFor('the music slider to follow', (x) => x.sliders.MusicSlider < before - 0.05);
        assert.ok(Math.abs(d.sliders.MusicSlider - (before - 0.1)) < 0.01, `${before} -> ${d.sliders.MusicSlider}`);
        // The arrows stayed with the slider: the board's cursor did not move.
        assert.equal(d.panels.pause, true);
    });
});
