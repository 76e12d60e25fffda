// The browser build as a phone app: Chromium finds it installable, its icons are what the
// manifest says, it plays offline after one visit from a cache that holds exactly the build's
// files, a new build served at the same address takes over on the next launch without touching
// the stored progress, it keeps clear of the notch, and it vibrates unless the sound is off.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {PAGE_FILES, buildId, writeServiceWorker} from '../../platform/web/offline.mjs';
import {serve} from '../../platform/web/serve.mjs';

import {PHONE, Phone, pageDir, recordVibrations, solve, steps, takeVibrations} from './harness.mjs';

const SLIDE_BUZZ = 12;
const WIN_BUZZ = [40, 60, 40, 60, 90];

// A copy of the built page in a folder of its own, served at one address that can go away
// (offline) and come back, and whose contents can be replaced by another build.
class Site {
    static async open() {
        const site = new Site(fs.mkdtempSync(path.join(os.tmpdir(), 'wordloop-site-')));
        fs.cpSync(pageDir, site.dir, {recursive: true});
        site.server = await serve(site.dir, {host: '127.0.0.1', port: 0});
        site.port = site.server.address().port;
        site.url = `http://127.0.0.1:${site.port}/`;
        return site;
    }

    constructor(dir) {
        this.dir = dir;
    }

    async stop() {
        if (this.server) {
            await new Promise((resolve) => {
                this.server.close(resolve);
                this.server.closeAllConnections();
            });
            this.server = null;
        }
    }

    async start() {
        this.server = await serve(this.dir, {host: '127.0.0.1', port: this.port});
    }

    // Another build: a changed page, and so a service worker with another name.
    rebuild(mark) {
        const file = path.join(this.dir, 'index.html');
        const html = fs.readFileSync(file, 'utf8');
        fs.writeFileSync(file, html.replace('<head>', `<head>\n<meta name="wordloop-build" content="${mark}">`));
        return writeServiceWorker(this.dir);
    }

    async close() {
        await this.stop();
        fs.rmSync(this.dir, {recursive: true, force: true});
    }
}

async function cacheState(page) {
    return page.evaluate(async () => {
        const names = await caches.keys();
        const files = {};
        for (const n of names) {
            const cache = await caches.open(n);
            files[n] = (await cache.keys()).map((r) => new URL(r.url).pathname).sort();
        }
        return {names, files};
    });
}

// Plays the level on the board through: the solver's moves as touch drags.
async function completeLevel(phone) {
    const start = await phone.waitFor('a still board', (d) => d.state === 'Active' && d.mover === 'idle');
    for (const m of await solve(start.board, start.words)) {
        await phone.dragTile(m.column, m.row, m.direction);
    }
    return phone.waitFor('the level-complete panel', (d) => d.panels.levelComplete);
}

// Waits until the page's origin has exactly these caches.
// Generous: under the test browser's remote control a new worker has been seen to take a minute
// to install.
async function waitForCaches(page, names, timeoutMs = 150000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
        const now = await page.evaluate(() => caches.keys());
        if (JSON.stringify(now) === JSON.stringify(names)) {
            return;
        }
        if (Date.now() > end) {
            throw new Error(`caches ${JSON.stringify(now)}, waited for ${JSON.stringify(names)}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

async function buzzes(page) {
    return takeVibrations(page);
}

describe('the phone app', () => {
    let site;
    let phone;
    let firstBuild;
    const step = steps();

    before(async () => {
        site = await Site.open();
        firstBuild = buildId(site.dir);
        phone = await Phone.open(site.url);
        await recordVibrations(phone.page);
    });

    after(async () => {
        if (phone) {
            await phone.close();
        }
        if (site) {
            await site.close();
        }
    });

    step('Chromium reports no installability errors', async () => {
        await phone.load();
        await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 15000});
        const result = await phone.cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(result.installabilityErrors, []);
    });

    step('the manifest describes the game in its own light colours', async () => {
        const {manifest, themeColor, links} = await phone.page.evaluate(async () => ({
            manifest: await (await fetch(document.querySelector('link[rel=manifest]').href)).json(),
            themeColor: document.querySelector('meta[name=theme-color]').content,
            links: [...document.querySelectorAll('link[rel~=icon]')].map((l) => l.getAttribute('href')),
        }));
        assert.equal(manifest.name, 'Wordloop');
        assert.ok(manifest.short_name && manifest.description);
        assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
        assert.equal(manifest.orientation, 'portrait');
        assert.equal(manifest.start_url, './');
        assert.equal(manifest.scope, './');
        assert.equal(manifest.theme_color, themeColor);
        // Light, as the game's background is.
        const rgb = [1, 3, 5].map((i) => parseInt(manifest.background_color.slice(i, i + 2), 16));
        assert.ok(Math.min(...rgb) > 200, `background ${manifest.background_color}`);
        assert.ok(links.includes('favicon.png'), `icon links: ${links}`);
        const purposes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
        assert.deepEqual(purposes, ['192x192 any', '512x512 any', '512x512 maskable']);
    });

    step('every icon loads at the size it is declared with', async () => {
        const icons = await phone.page.evaluate(async () => {
            const manifest = await (await fetch('manifest.webmanifest')).json();
            const list = [...manifest.icons, {src: 'favicon.png', sizes: '48x48'}];
            return Promise.all(
                list.map(
                    (icon) =>
                        new Promise((resolve) => {
                            const img = new Image();
                            img.onload = () => resolve({icon, size: `${img.naturalWidth}x${img.naturalHeight}`});
                            img.onerror = () => resolve({icon, size: 'not loaded'});
                            img.src = icon.src;
                        })
                )
            );
        });
        for (const {icon, size} of icons) {
            assert.equal(size, icon.sizes, icon.src);
        }
    });

    step('one cache, named for this build, holds exactly the build\'s files', async () => {
        fs.writeFileSync(path.join(site.dir, 'extra.txt'), 'not part of the game');
        const fetched = await phone.page.evaluate(async () => (await fetch('extra.txt')).text());
        assert.equal(fetched, 'not part of the game');
        const state = await cacheState(phone.page);
        assert.deepEqual(state.names, [`wordloop-${firstBuild}`]);
        assert.deepEqual(state.files[state.names[0]], PAGE_FILES.map((f) => `/${f}`).sort());
    });

    step('offline, a reload reaches the menu, plays a level and stores progress', async () => {
        await site.stop();
        await phone.context.setOffline(true);
        await phone.reload();
        const network = await phone.page.evaluate(() =>
            fetch('extra.txt').then(
                () => 'reached',
                () => 'unreachable'
            )
        );
        assert.equal(network, 'unreachable');
        // The console's note of that refused request is the one error expected here.
        const refused = phone.errors.findIndex((e) => e.includes('ERR_INTERNET_DISCONNECTED'));
        assert.ok(refused >= 0, `errors: ${JSON.stringify(phone.errors)}`);
        phone.errors.splice(refused, 1);
        let d = await phone.dump();
        assert.equal(d.scene, 'Menu');
        await phone.tap('PlayButton');
        await phone.waitFor('the tutorial', (x) => x.state === 'Tutorial' && x.panels.tutorial);
        await phone.tap('GotItButton');
        await phone.waitFor('the tutorial to go', (x) => x.state === 'Active' && !x.panels.tutorial);
        await buzzes(phone.page);
        d = await completeLevel(phone);
        assert.equal(d.prefs.level, 2);
        const stored = await phone.page.evaluate(() => localStorage.getItem('wordloop.level'));
        assert.equal(stored, 'int:2');
        // A tick for every shift, the pattern once for the completed level.
        const felt = await buzzes(phone.page);
        assert.ok(felt.length >= 2, `vibrations: ${JSON.stringify(felt)}`);
        assert.deepEqual(felt[felt.length - 1], WIN_BUZZ);
        assert.ok(felt.slice(0, -1).every((p) => p === SLIDE_BUZZ), `vibrations: ${JSON.stringify(felt)}`);
    });

    step('a second build at the same address takes over on the next launch; the level stays', async () => {
        await phone.context.setOffline(false);
        const secondBuild = site.rebuild('second');
        assert.notEqual(secondBuild, firstBuild);

        await site.start();
        // This launch still runs the first build from its cache, and finds the second.
        await phone.reload();
        await waitForCaches(phone.page, [`wordloop-${secondBuild}`]);
        // The next launch is the second build, with the level where the player left it.
        await phone.reload();
        const mark = await phone.page.evaluate(() => document.querySelector('meta[name=wordloop-build]')?.content);
        assert.equal(mark, 'second');
        const d = await phone.dump();
        assert.equal(d.prefs.level, 2);
        assert.equal(d.prefs.tutorial_completed, 1);
        const state = await cacheState(phone.page);
        assert.deepEqual(state.names, [`wordloop-${secondBuild}`]);
        assert.deepEqual(state.files[state.names[0]], PAGE_FILES.map((f) => `/${f}`).sort());
    });

    step('with the sound volume at 0 nothing vibrates', async () => {
        await phone.page.evaluate(() => localStorage.setItem('wordloop.sound_value', 'float:0'));
        await phone.reload();
        await phone.tap('PlayButton');
        await phone.waitFor('the game', (d) => d.scene === 'Game' && d.state === 'Active' && d.volumes.sound === 0);
        await buzzes(phone.page);
        const d = await completeLevel(phone);
        assert.equal(d.prefs.level, 3);
        assert.deepEqual(await buzzes(phone.page), []);
        assert.deepEqual(phone.errors, []);
    });

    step('a new build taking over brings back the board in play, history and all', async () => {
        // A level of five words, so two shifts leave it open.
        await phone.page.evaluate(() => localStorage.setItem('wordloop.level', 'int:66'));
        await phone.reload();
        await phone.tap('PlayButton');
        await phone.waitFor('the game', (x) => x.scene === 'Game' && x.state === 'Active' && x.mover === 'idle');
        await phone.dragTile(1, 4, 'left');
        const played = await phone.dragTile(4, 0, 'down');
        const thirdBuild = site.rebuild('third');
        await phone.reload();
        await waitForCaches(phone.page, [`wordloop-${thirdBuild}`]);
        await phone.reload();
        const mark = await phone.page.evaluate(() => document.querySelector('meta[name=wordloop-build]')?.content);
        assert.equal(mark, 'third');
        await phone.tap('PlayButton');
        const d = await phone.waitFor('the game', (x) => x.scene === 'Game' && x.state === 'Active');
        assert.equal(d.resumed, true);
        for (const field of ['level', 'words', 'board', 'solved', 'labels', 'moves', 'undoDepth', 'boardState']) {
            assert.deepEqual(d[field], played[field], field);
        }
        assert.deepEqual(phone.errors, []);
    });
});

describe('a phone with a notch', () => {
    let site;
    let phone;
    const insets = {top: 47, bottom: 34, left: 0, right: 0};

    before(async () => {
        site = await Site.open();
        phone = await Phone.open(site.url);
    });

    after(async () => {
        if (phone) {
            await phone.close();
        }
        if (site) {
            await site.close();
        }
    });

    it('keeps the game and the closing screen inside the safe area, zoom left to the player', async () => {
        await phone.cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
        await phone.load();
        await phone.page.waitForFunction(
            (h) => document.getElementById('game').height === h,
            (PHONE.height - insets.top - insets.bottom) * PHONE.deviceScaleFactor,
            {timeout: 5000}
        );
        const view = await phone.page.evaluate(() => {
            const canvas = document.getElementById('game');
            const closing = document.getElementById('closing');
            closing.hidden = false;
            const text = closing.querySelector('p');
            const out = {
                canvas: canvas.getBoundingClientRect().toJSON(),
                backing: [canvas.width, canvas.height],
                closingPadding: parseFloat(getComputedStyle(closing).paddingTop),
                textSize: parseFloat(getComputedStyle(text).fontSize),
                textTop: closing.querySelector('h1').getBoundingClientRect().top,
                viewport: document.querySelector('meta[name=viewport]').content,
            };
            closing.hidden = true;
            return out;
        });
        assert.equal(view.canvas.top, insets.top);
        assert.equal(view.canvas.left, 0);
        assert.equal(view.canvas.height, PHONE.height - insets.top - insets.bottom);
        assert.equal(view.canvas.width, PHONE.width);
        assert.deepEqual(view.backing, [
            PHONE.width * PHONE.deviceScaleFactor,
            (PHONE.height - insets.top - insets.bottom) * PHONE.deviceScaleFactor,
        ]);
        assert.ok(view.closingPadding >= insets.top, `closing screen padding ${view.closingPadding}`);
        assert.ok(view.textTop >= insets.top);
        assert.ok(view.textSize >= 16, `closing text ${view.textSize}px`);
        assert.doesNotMatch(view.viewport, /user-scalable|maximum-scale/);
        assert.match(view.viewport, /viewport-fit=cover/);
    });
});
