// axe-core over the browser build at phone size: the menu, the settings, a level and every panel
// and card, in each of the game's looks, with no violation of WCAG 2.1 at levels A and AA.
import assert from 'node:assert/strict';
import {after, before, describe} from 'node:test';

import {AxeBuilder} from '@axe-core/playwright';

import {Phone, solve, startServer, steps} from './harness.mjs';

const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

// The looks to check, each with how a player picks it; one more is one more entry.
const LOOKS = [{name: 'light', choose: async () => {}}];

function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

function describeViolations(violations) {
    return violations
        .map((v) => `${v.id} (${v.impact}): ${v.help}\n  ${v.nodes.map((n) => n.target.join(' ')).join('\n  ')}`)
        .join('\n');
}

for (const look of LOOKS) {
    describe(`axe finds nothing against WCAG 2.1 A and AA in the ${look.name} look`, () => {
        let server;
        let phone;
        const step = steps();

        before(async () => {
            const started = await startServer();
            server = started.server;
            phone = await Phone.open(started.url);
            await phone.load();
            await look.choose(phone);
        });

        after(async () => {
            if (phone) {
                await phone.close();
            }
            if (server) {
                server.close();
            }
        });

        // Once what is shown has settled (a panel slides in over a quarter second).
        async function check(screen) {
            await sleep(400);
            const result = await new AxeBuilder({page: phone.page}).withTags(TAGS).analyze();
            assert.equal(result.violations.length, 0, `${screen}:\n${describeViolations(result.violations)}`);
            assert.ok(result.passes.length > 0, `${screen}: axe ran its rules`);
        }

        step('the menu', async () => {
            await check('the menu');
        });

        step('the settings panel', async () => {
            await phone.tap('SettingsButton');
            await phone.waitFor('the settings', (d) => d.panels.settings);
            await check('the settings panel');
            await phone.tap('SettingsCloseButton');
            await phone.waitFor('the menu', (d) => !d.panels.settings);
        });

        step('the tutorial panel over the first level', async () => {
            await phone.tap('PlayButton');
            await phone.waitFor('the tutorial', (d) => d.scene === 'Game' && d.panels.tutorial);
            await check('the tutorial panel');
        });

        step('a level in play', async () => {
            await phone.tap('GotItButton');
            await phone.waitFor('play', (d) => d.state === 'Active' && !d.panels.tutorial);
            await check('a level');
        });

        step('the pause panel and how to play from it', async () => {
            await phone.tap('PauseButton');
            await phone.waitFor('the pause panel', (d) => d.panels.pause);
            await check('the pause panel');
            await phone.tap('HowToPlayButton');
            await phone.waitFor('how to play', (d) => d.panels.tutorial);
            await check('how to play');
            await phone.tap('GotItButton');
            const d = await phone.waitFor('how to play to close', (x) => !x.panels.tutorial);
            if (d.panels.pause) {
                await phone.tap('PauseCloseButton');
            }
            await phone.waitFor('play', (x) => !x.panels.pause && !x.panels.tutorial);
        });

        step('the level-complete panel', async () => {
            const d = await phone.waitFor('a still board', (x) => x.mover === 'idle');
            for (const move of await solve(d.board, d.words)) {
                await phone.dragTile(move.column, move.row, move.direction);
            }
            await phone.waitFor('the level-complete panel', (x) => x.panels.levelComplete);
            await check('the level-complete panel');
        });

        step('the advertisement card', async () => {
            // Next and three Restarts are four set-ups: the fourth brings the card.
            await phone.tap('NextButton');
            for (let i = 0; i < 3; ++i) {
                await phone.waitFor('play', (x) => x.state === 'Active' && !x.panels.levelComplete && !x.panels.pause);
                await phone.tap('PauseButton');
                await phone.waitFor('the pause panel', (x) => x.panels.pause);
                await phone.tap('RestartButton');
            }
            await phone.waitFor('the advertisement', (x) => x.ads.showing);
            await check('the advertisement card');
            assert.deepEqual(phone.errors, []);
        });
    });
}
