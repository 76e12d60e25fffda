// The browser build played by touch on a phone-sized viewport, from a fresh profile: the menu,
// the tutorial, a drag, a completed level, stored progress across a reload, and Quit.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {Phone, PHONE, readable, shifted, solve, startServer, steps} from './harness.mjs';

// A first drag that shifts a line without completing the level by chance.
function harmlessMove(board, words) {
    for (let row = 0; row < board.length; ++row) {
        for (const direction of ['right', 'left']) {
            const after = shifted(board, 2, row, direction);
            if (!words.every((w) => readable(after, w))) {
                return {column: 2, row, direction};
            }
        }
    }
    throw new Error('every shift of a row completes the level');
}

describe('a phone plays Wordloop', () => {
    let server;
    let phone;
    let confirmedAt = 0;  // when "Got it" was tapped, by the wall clock
    const step = steps();

    before(async () => {
        const started = await startServer();
        server = started.server;
        phone = await Phone.open(started.url);
    });

    after(async () => {
        if (phone) {
            await phone.close();
        }
        if (server) {
            server.close();
        }
    });

    step('opens on the menu, filling the viewport without scrolling', async () => {
        await phone.load();
        const d = await phone.dump();
        assert.equal(d.scene, 'Menu');
        assert.deepEqual(d.prefs, {
            level: null,
            tutorial_completed: null,
            music_value: null,
            sound_value: null,
            interst_counter: null,
        });
        const page = await phone.page.evaluate(() => {
            const canvas = document.getElementById('game');
            const style = getComputedStyle(canvas);
            return {
                canvas: [canvas.width, canvas.height],
                scrollable: document.documentElement.scrollHeight > window.innerHeight,
                touchAction: style.touchAction,
                userSelect: getComputedStyle(document.body).userSelect,
            };
        });
        assert.deepEqual(page.canvas, [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor]);
        assert.equal(page.scrollable, false);
        // No scrolling, selecting or menus; two fingers still pinch the page.
        assert.equal(page.touchAction, 'pinch-zoom');
        assert.equal(page.userSelect, 'none');
        // The play button lies in the letterboxed canvas where the game put it.
        const play = await phone.rect('PlayButton');
        assert.ok(play && play.w > 0 && play.h > 0, 'PlayButton has a rectangle');
        assert.equal(await phone.rect('NoSuchObject'), null);
        await phone.page.waitForTimeout(600);  // let the title settle for the picture
        await phone.screenshot('web-menu.png');
    });

    step('Play opens the game with the tutorial; "Got it" starts it', async () => {
        await phone.tap('PlayButton');
        await phone.waitFor('the tutorial', (d) => d.scene === 'Game' && d.state === 'Tutorial' && d.panels.tutorial);
        await phone.tap('GotItButton');
        confirmedAt = Date.now();
        const d = await phone.waitFor('the game to start', (x) => x.state === 'Active');
        assert.equal(d.level, 1);
        assert.equal(d.prefs.tutorial_completed, 1);
        assert.equal(d.board.length, 8);
        assert.ok(d.words.length >= 1);
    });

    let board;
    let words;

    step('a touch drag shifts the tile\'s row and asks for the slide sound', async () => {
        const before = await phone.waitFor('the tutorial to go', (d) => !d.panels.tutorial && d.mover === 'idle');
        words = before.words;
        const move = harmlessMove(before.board, words);
        phone.sounds.length = 0;
        const d = await phone.dragTile(move.column, move.row, move.direction);
        assert.deepEqual(d.board, shifted(before.board, move.column, move.row, move.direction));
        assert.equal(d.state, 'Active');
        assert.ok(phone.sounds.includes('slide'), `sounds: ${JSON.stringify(phone.sounds)}`);
        // The drag neither scrolled nor zoomed the page.
        const view = await phone.page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
        assert.deepEqual(view, [0, 0, 1]);
        board = d.board;
        await phone.screenshot('web-game.png');
    });

    step('a still level takes no animation frames until something happens', async () => {
        // The confirmed tutorial is removed five seconds after "Got it", in a frame of its own:
        // the quiet second starts once that is over, however long the steps before it took.
        await phone.page.waitForTimeout(Math.max(0, confirmedAt + 6500 - Date.now()));
        await phone.waitFor('the glide to end', (d) => d.mover === 'idle');
        await phone.page.waitForTimeout(300);  // the frame that finds nothing new
        const frames = () => phone.page.evaluate(() => window.wordloop.animationFrames());
        const before = await frames();
        await phone.page.waitForTimeout(1000);
        assert.equal(await frames(), before);
        // A resized canvas is drawn again at once (the later steps show that input wakes it).
        await phone.page.setViewportSize({width: PHONE.width, height: PHONE.height - 40});
        await phone.page.waitForTimeout(200);
        assert.ok((await frames()) > before, 'a resize wakes the game');
        await phone.page.setViewportSize({width: PHONE.width, height: PHONE.height});
        await phone.page.waitForTimeout(200);
    });

    step('the solver\'s moves complete the level and the level-complete panel shows', async () => {
        const moves = await solve(board, words);
        phone.sounds.length = 0;
        for (const m of moves) {
            const d = await phone.dragTile(m.column, m.row, m.direction);
            if (d.state === 'NextAwait') {
                assert.equal(m, moves[moves.length - 1], 'the level completed before the last move');
            }
        }
        const d = await phone.waitFor('the level-complete panel', (x) => x.panels.levelComplete);
        assert.equal(d.state, 'NextAwait');
        assert.ok(d.labels.filter((l) => l.shown).every((l) => l.color[1] > l.color[0]), 'every word label is green');
        assert.ok(phone.sounds.includes('win'), `sounds: ${JSON.stringify(phone.sounds)}`);
        assert.equal(d.prefs.level, 2);
        assert.ok(await phone.rect('NextButton'));
        await phone.page.waitForTimeout(400);  // the panel's fade
        await phone.screenshot('web-level-complete.png');
    });

    step('Next deals level 2; the pause panel\'s sliders store the volumes', async () => {
        await phone.tap('NextButton');
        await phone.waitFor('level 2', (d) => d.state === 'Active' && d.level === 2 && !d.panels.levelComplete);
        await phone.tap('PauseButton');
        await phone.waitFor('the pause panel', (d) => d.panels.pause);
        await phone.page.waitForTimeout(300);
        await phone.tapAt('MusicSlider', 0.25);
        await phone.tapAt('SoundSlider', 0.8);
        const d = await phone.waitFor(
            'both volumes to change',
            (x) => Math.abs(x.prefs.music_value - 0.25) < 0.08 && Math.abs(x.prefs.sound_value - 0.8) < 0.08
        );
        assert.equal(d.volumes.music, d.prefs.music_value);
        assert.equal(d.volumes.sound, d.prefs.sound_value);
    });

    step('after a reload the stored level and volumes are back', async () => {
        const stored = (await phone.dump()).prefs;
        await phone.reload();
        let d = await phone.dump();
        assert.equal(d.scene, 'Menu');
        assert.deepEqual(d.prefs, stored);
        assert.equal(d.sliders.MusicSlider, stored.music_value);
        assert.equal(d.sliders.SoundSlider, stored.sound_value);
        assert.equal(d.volumes.music, stored.music_value);
        // Written as typed text under the game's own key names, behind the game's prefix.
        const items = await phone.page.evaluate(() => [
            localStorage.getItem('wordloop.level'),
            localStorage.getItem('wordloop.music_value'),
        ]);
        assert.equal(items[0], 'int:2');
        assert.match(items[1], /^float:0\.\d+$/);
        await phone.tap('PlayButton');
        d = await phone.waitFor('the game at the stored level', (x) => x.scene === 'Game' && x.state === 'Active');
        assert.equal(d.level, 2);
        assert.equal(d.panels.tutorial, false);
        assert.equal(d.volumes.sound, stored.sound_value);
    });

    step('Quit shows the closing screen, and "Play again" starts anew', async () => {
        await phone.tap('PauseButton');
        await phone.waitFor('the pause panel', (d) => d.panels.pause);
        await phone.page.waitForTimeout(300);
        await phone.tap('QuitButton');
        await phone.page.waitForSelector('#closing:not([hidden])', {timeout: 5000});
        assert.equal(await phone.page.evaluate(() => window.wordloop.dump()), null);
        await phone.page.tap('#restart');
        await phone.page.waitForLoadState('load');
        await phone.waitReady();
        const d = await phone.dump();
        assert.equal(d.scene, 'Menu');
        assert.equal(d.prefs.level, 2);
        assert.deepEqual(phone.errors, []);
    });
});

describe('stored values the game cannot use', () => {
    let server;
    let phone;

    before(async () => {
        const started = await startServer();
        server = started.server;
        phone = await Phone.open(started.url);
    });

    after(async () => {
        if (phone) {
            await phone.close();
        }
        if (server) {
            server.close();
        }
    });

    it('read as the defaults with a log line each, and stay stored until the game writes', async () => {
        await phone.load();
        await phone.page.evaluate(() => {
            localStorage.setItem('wordloop.level', 'seven');
            localStorage.setItem('wordloop.music_value', 'int:3');
            localStorage.setItem('wordloop.sound_value', 'float:0.5');
        });
        await phone.reload();
        await phone.tap('PlayButton');
        const d = await phone.waitFor('the game', (x) => x.scene === 'Game' && x.board !== null);
        assert.equal(d.level, 1);
        assert.equal(d.prefs.level, null);
        assert.equal(d.prefs.music_value, 3);  // an integer where a float belongs
        assert.equal(d.volumes.music, 0.7);
        assert.equal(d.volumes.sound, 0.5);
        const log = phone.log.join('\n');
        assert.match(log, /'level' is not understood \('seven'\)/);
        assert.match(log, /'music_value' holds an integer/);
        const items = await phone.page.evaluate(() => [
            localStorage.getItem('wordloop.level'),
            localStorage.getItem('wordloop.music_value'),
        ]);
        assert.deepEqual(items, ['seven', 'int:3']);
    });
});
