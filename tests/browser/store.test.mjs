// The browser's stored progress under trouble: keys of its own beside another app's, a full
// quota, reads that throw, and a second tab. The page's storage is read directly, so every
// check is on what a later visit would find.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {Phone, solve, startServer} from './harness.mjs';

let server;
let url;

before(async () => {
    const started = await startServer();
    server = started.server;
    url = started.url;
});

after(() => {
    if (server) {
        server.close();
    }
});

// Every item of the page's storage, read past any test override.
async function storedItems(page) {
    return page.evaluate(() => {
        const out = {};
        const get = window.__wlRealGetItem || Storage.prototype.getItem;
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            out[key] = get.call(localStorage, key);
        }
        return out;
    });
}

// Replaces the page's storage with these items (set past any override), then reloads.
async function seed(phone, items) {
    await phone.page.evaluate((values) => {
        const set = window.__wlRealSetItem || Storage.prototype.setItem;
        localStorage.clear();
        for (const [k, v] of Object.entries(values)) {
            set.call(localStorage, k, v);
        }
    }, items);
}

// From the menu into play: Play, and the tutorial confirmed if it shows.
async function enterGame(phone) {
    await phone.tap('PlayButton');
    const d = await phone.waitFor('the game scene', (x) => x.scene === 'Game' && x.board && x.mover === 'idle');
    if (d.state === 'Tutorial') {
        await phone.tap('GotItButton');
    }
    return phone.waitFor('active play', (x) => x.state === 'Active' && !x.panels.tutorial && x.mover === 'idle');
}

async function completeLevel(phone) {
    const d = await phone.waitFor('a settled board', (x) => x.state === 'Active' && x.mover === 'idle');
    for (const m of await solve(d.board, d.words)) {
        await phone.dragTile(m.column, m.row, m.direction);
    }
    return phone.waitFor('the level-complete panel', (x) => x.panels.levelComplete);
}

async function restart(phone) {
    await phone.tap('PauseButton');
    await phone.waitFor('the pause panel', (x) => x.panels.pause);
    await phone.page.waitForTimeout(300);
    await phone.tap('RestartButton');
    return phone.waitFor('the restarted level', (x) => !x.panels.pause && x.mover === 'idle');
}

// Storage that refuses writes while window.__wlFull is true, and throws on reads while
// window.__wlUnreadable is; both can be switched from the test.
function installStorageFaults(faults) {
    window.__wlRealSetItem = Storage.prototype.setItem;
    window.__wlRealGetItem = Storage.prototype.getItem;
    window.__wlFull = faults.full;
    window.__wlUnreadable = faults.unreadable;
    Storage.prototype.setItem = function (key, value) {
        if (window.__wlFull) {
            throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        }
        return window.__wlRealSetItem.call(this, key, value);
    };
    Storage.prototype.getItem = function (key) {
        if (window.__wlUnreadable) {
            throw new DOMException('The operation is insecure.', 'SecurityError');
        }
        return window.__wlRealGetItem.call(this, key);
    };
}

describe('the browser store', () => {
    it('keeps its keys under its own prefix, moves an older version\'s and leaves another app\'s alone', async () => {
        const phone = await Phone.open(url);
        try {
            await phone.load();
            // An older version's bare items: read once and moved under the prefix.
            await seed(phone, {level: 'int:7', music_value: 'float:0.25', theme: 'dark'});
            await phone.reload();
            let d = await phone.dump();
            assert.equal(d.prefs.level, 7);
            assert.equal(d.prefs.music_value, 0.25);
            await phone.page.waitForFunction(() => localStorage.getItem('level') === null);
            let items = await storedItems(phone.page);
            assert.deepEqual(items, {'wordloop.level': 'int:7', 'wordloop.music_value': 'float:0.25', theme: 'dark'});

            // Another app's bare `level`: not ours to read or to write over.
            await seed(phone, {level: '42', 'wordloop.level': 'int:3'});
            await phone.reload();
            d = await enterGame(phone);
            assert.equal(d.level, 3);
            await restart(phone);  // a write
            items = await storedItems(phone.page);
            assert.equal(items.level, '42');
            assert.equal(items['wordloop.level'], 'int:3');
            assert.equal(items['wordloop.tutorial_completed'], 'int:1');
            assert.equal(items['wordloop.interst_counter'], 'int:1');
            assert.ok(!('tutorial_completed' in items) && !('interst_counter' in items));
            assert.deepEqual(phone.errors, []);
        } finally {
            await phone.close();
        }
    });

    it('reads records from items of their own, and leaves what it cannot read as it is', async () => {
        const phone = await Phone.open(url);
        try {
            await phone.load();
            const records = {
                'wordloop.rec.board.current': 'text:WL1 stored board',
                'wordloop.rec.daily.2026-12-25': 'text:14 11',
                'wordloop.rec.daily.2026-12-26': 'hex:610062',
                'wordloop.rec.daily.torn': 'WL1 without its tag',
                'wordloop.rec.settings.a%20b': 'text:x',
                'wordloop.rec.other.key': 'text:no table of ours',
                'wordloop.level': 'int:3',
            };
            await seed(phone, records);
            await phone.reload();
            let d = await phone.dump();
            assert.deepEqual(d.prefsStore.records, {board: ['current'], daily: ['2026-12-25', '2026-12-26'], settings: ['a b']});
            assert.equal(d.prefsStore.pendingRecords, 0);
            await enterGame(phone);
            await restart(phone);  // a frame with writes
            d = await phone.dump();
            assert.deepEqual(d.prefsStore.records.daily, ['2026-12-25', '2026-12-26']);
            const items = await storedItems(phone.page);
            for (const [key, value] of Object.entries(records)) {
                if (key !== 'wordloop.level') {
                    assert.equal(items[key], value, key);
                }
            }
            assert.deepEqual(phone.errors, []);
        } finally {
            await phone.close();
        }
    });

    it('with a full quota, reads the stored progress, keeps writes pending and saves them once there is room', async () => {
        const phone = await Phone.open(url);
        try {
            await phone.load();
            await seed(phone, {
                'wordloop.level': 'int:5',
                'wordloop.tutorial_completed': 'int:1',
                'wordloop.music_value': 'float:0.25',
            });
            await phone.context.addInitScript(installStorageFaults, {full: true, unreadable: false});
            await phone.reload();
            let d = await phone.dump();
            assert.equal(d.prefsStore.mode, 'file');
            assert.equal(d.saveNotice, null, 'nothing failed yet');
            d = await enterGame(phone);
            assert.equal(d.level, 5, 'the stored level, not the default');
            assert.equal(d.state, 'Active', 'no tutorial: it was confirmed before');

            d = await restart(phone);
            d = await phone.waitFor('the refused write', (x) => x.prefsStore.problem !== null);
            assert.match(d.prefsStore.problem, /full/);
            assert.deepEqual(d.prefsStore.pending, {interst_counter: 1});
            assert.equal(d.prefs.interst_counter, null);
            assert.match(d.saveNotice, /full/);
            assert.ok(await phone.rect('SaveNotice'), 'the notice is on screen');

            await phone.page.evaluate(() => {
                window.__wlFull = false;
            });
            d = await phone.waitFor('the retried write', (x) => Object.keys(x.prefsStore.pending).length === 0);
            assert.equal(d.prefs.interst_counter, 1);
            assert.equal(d.prefsStore.problem, null);
            d = await phone.waitFor('the notice to go', (x) => x.saveNotice === null);
            assert.equal(await phone.rect('SaveNotice'), null);
            assert.equal((await storedItems(phone.page))['wordloop.interst_counter'], 'int:1');
        } finally {
            await phone.close();
        }
    });

    it('after a read that throws, stores nothing for the rest of the visit', async () => {
        const phone = await Phone.open(url);
        try {
            await phone.load();
            await seed(phone, {'wordloop.level': 'int:12', 'wordloop.tutorial_completed': 'int:1'});
            await phone.context.addInitScript(installStorageFaults, {full: false, unreadable: true});
            await phone.reload();
            let d = await phone.dump();
            assert.equal(d.prefsStore.mode, 'read-only');
            assert.match(d.saveNotice, /could not be read/);
            // Reads work again, but this visit already played from defaults: it must not write.
            await phone.page.evaluate(() => {
                window.__wlUnreadable = false;
            });
            d = await enterGame(phone);
            await restart(phone);
            d = await phone.dump();
            assert.equal(d.prefsStore.mode, 'read-only');
            assert.ok(Object.keys(d.prefsStore.pending).length >= 1);
            assert.ok(d.saveNotice);
            assert.deepEqual(await storedItems(phone.page), {
                'wordloop.level': 'int:12',
                'wordloop.tutorial_completed': 'int:1',
            });
        } finally {
            await phone.close();
        }
    });

    // The second case. Finding: over plain http to a network address, what a phone on the same
    // network gets, there are no Web Locks, and two tabs both ran and set progress back.
    const origins = [
        {name: '', withoutLocks: false},
        {name: ' (without Web Locks: plain http on the network)', withoutLocks: true},
    ];
    for (const origin of origins) it(`a second tab says the game is open elsewhere, stores nothing, and progress never goes back${origin.name}`, async () => {
        const first = await Phone.open(url);
        let second = null;
        let third = null;
        try {
            if (origin.withoutLocks) {
                await first.context.addInitScript(() => {
                    Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined, configurable: true});
                });
            }
            await first.load();
            await enterGame(first);
            await completeLevel(first);
            await first.tap('NextButton');
            await first.waitFor('level 2', (x) => x.state === 'Active' && x.level === 2);

            const page2 = await first.context.newPage();
            second = new Phone(first.context, page2, null, url);
            second.cdp = await first.context.newCDPSession(page2);
            await page2.goto(url);
            await page2.waitForFunction(
                () => document.getElementById('loading').textContent.includes('Wordloop is open in another tab'),
                null,
                {timeout: 20000}
            );
            assert.equal(await page2.evaluate(() => window.wordloop.ready), false);

            // The first tab plays on and stores as before (a tab in front runs its frames).
            await first.page.bringToFront();
            await completeLevel(first);
            assert.equal((await storedItems(first.page))['wordloop.level'], 'int:3');

            // The second takes over: it starts from what the first stored...
            await page2.bringToFront();
            await page2.click('#play-here');
            await second.waitReady();
            let d = await second.dump();
            assert.equal(d.prefs.level, 3);
            // ...and the first, now behind, stores nothing more.
            await first.page.bringToFront();
            d = await first.waitFor(
                'the first tab to stop storing and say why',
                (x) => x.prefsStore.mode === 'read-only' && x.saveNotice !== null
            );
            assert.equal(d.saveNotice, 'Wordloop is open in another tab');
            await first.tap('NextButton');
            await first.waitFor('level 3 in the first tab', (x) => x.state === 'Active' && x.level === 3);
            await restart(first);
            d = await second.dump();
            assert.equal(d.prefs.interst_counter, 1, 'only the Next pressed before the takeover');

            await page2.bringToFront();
            d = await enterGame(second);
            assert.equal(d.level, 3);
            await completeLevel(second);
            assert.equal((await storedItems(first.page))['wordloop.level'], 'int:4');

            // A third tab waits for the second and starts when it closes, with its progress.
            const page3 = await first.context.newPage();
            third = new Phone(first.context, page3, null, url);
            await page3.goto(url);
            await page3.waitForFunction(
                () => document.getElementById('loading').textContent.includes('another tab'),
                null,
                {timeout: 20000}
            );
            await page2.close();
            second = null;
            await page3.bringToFront();
            await third.waitReady();
            d = await third.dump();
            assert.equal(d.prefs.level, 4);
            assert.equal(d.prefsStore.mode, 'file');
            assert.equal(d.saveNotice, null);
        } finally {
            await first.close();
        }
    });
});
