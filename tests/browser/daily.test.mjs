// The daily board in the browser build: the same boards as the native build, today's board
// played and shared (the clipboard where there is no share sheet, the sheet where there is
// one), offline the next day, and the stats. Every check reads the game's dump.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe} from 'node:test';

import {Phone, PHONE, repoRoot, solve, startServer, steps} from './harness.mjs';

// Written by the native build's test of the same sixty days.
const GOLDEN = fs.readFileSync(path.join(repoRoot, 'tests/content/daily_boards.txt'), 'utf8');

async function open(phone, today) {
    await phone.page.goto(`${phone.url}?today=${today}`);
    await phone.waitReady();
}

async function playDaily(phone, daysBack) {
    await phone.tap('DailyButton');
    await phone.waitFor('the daily screen', (d) => d.panels.daily);
    await phone.tap(`DailyDay${daysBack}`);
    const d = await phone.waitFor(
        'the daily board',
        (x) => x.scene === 'Game' && x.state === 'Active' && x.mover === 'idle' && x.daily !== null
    );
    for (const m of await solve(d.board, d.words)) {
        await phone.dragTile(m.column, m.row, m.direction);
    }
    return phone.waitFor('the daily complete', (x) => x.panels.levelComplete && x.daily.completed);
}

async function share(phone) {
    await phone.tap('ShareButton');
    await phone.page.waitForFunction(() => window.sharedTexts.length > 0, null, {timeout: 8000});
    return phone.page.evaluate(() => window.sharedTexts.splice(0));
}

describe('the daily board in the browser', () => {
    let server;
    let phone;
    const step = steps();

    before(async () => {
        const started = await startServer();
        server = started.server;
        phone = await Phone.open(started.url, PHONE);
        // Every share the page makes; the share sheet only where the test says there is one.
        await phone.page.addInitScript(() => {
            window.sharedTexts = [];
            const sheet = localStorage.getItem('test.shareSheet') === '1';
            Object.defineProperty(navigator, 'share', {
                configurable: true,
                value: sheet
                    ? (data) => {
                          window.sharedTexts.push(['share', data.text]);
                          return Promise.resolve();
                      }
                    : undefined,
            });
            Object.defineProperty(navigator, 'clipboard', {
                configurable: true,
                value: {
                    writeText: (text) => {
                        window.sharedTexts.push(['clipboard', text]);
                        return Promise.resolve();
                    },
                },
            });
        });
        await phone.load();
        await phone.page.evaluate(() => localStorage.setItem('wordloop.tutorial_completed', 'int:1'));
    });

    after(async () => {
        if (phone) {
            await phone.close();
        }
        if (server) {
            server.close();
        }
    });

    step('deals the sixty boards of the native build, word for word and letter for letter', async () => {
        const answer = await phone.page.evaluate(() => window.wordloop.ask('dailyBoards 2026-12-01 60'));
        assert.equal(answer, GOLDEN);
        const days = answer.trim().split('\n').map((line) => line.slice(11));
        assert.equal(new Set(days).size, 60, 'two days dealt the same board');
    });

    step("today's board, from ?today=, counts and goes on the clipboard without a share sheet", async () => {
        await open(phone, '2026-12-26');
        let d = await phone.dump();
        assert.equal(d.scene, 'Menu');
        d = await playDaily(phone, 0);
        assert.equal(d.daily.date, '2026-12-26');
        assert.equal(d.daily.streak, 1);
        assert.equal(d.daily.recorded.moves, d.moves);
        assert.equal(d.prefs.level, null, 'the level progression is untouched');
        assert.match(d.shareText, /^Wordloop daily 2026-12-26 · \d+ moves? /);
        assert.deepEqual(await share(phone), [['clipboard', d.shareText]]);
        const stored = await phone.page.evaluate(() => localStorage.getItem('wordloop.rec.daily.2026-12-26'));
        assert.ok(stored && stored.includes(`WLD1 ${d.moves} 0 `), `stored: ${stored}`);
    });

    step('offline the next day, the share sheet takes the text; Stats shows the streak', async () => {
        // The page has been visited once: its offline copy is in place.
        await phone.page.waitForFunction(async () => (await caches.keys()).length === 1, null, {
            timeout: 150000,
        });
        server.close();
        server = null;
        await phone.context.setOffline(true);
        await phone.page.evaluate(() => localStorage.setItem('test.shareSheet', '1'));
        await open(phone, '2026-12-27');
        let d = await playDaily(phone, 0);
        assert.equal(d.daily.date, '2026-12-27');
        assert.equal(d.daily.streak, 2, "yesterday's result was kept across the reload");
        assert.deepEqual(await share(phone), [['share', d.shareText]]);
        await phone.tap('NextButton');
        await phone.waitFor('the menu', (x) => x.scene === 'Menu');
        await phone.tap('StatsButton');
        d = await phone.waitFor('the stats', (x) => x.panels.stats);
        assert.equal(d.stats.streak, 2);
        assert.equal(d.stats.bestStreak, 2);
        assert.equal(d.stats.levelsCompleted, 0);
    });
});
