// axe-core over the browser build at phone size: the menu, the settings, a level and every panel
// and card, in each of the game's looks, with no violation of WCAG 2.1 at levels A and AA.
import assert from 'node:assert/strict';
import {before, describe} from 'node:test';

import {AxeBuilder} from '@axe-core/playwright';

import {sleep, solve, steps, usePhone} from './harness.mjs';

const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

// Picks a look as a player does: the settings' Look button steps system, light, dark, high
// contrast; the test starts on system, which is light here.
async function chooseLook(phone, taps, shown) {
    await phone.tap('SettingsButton');
    await phone.waitFor('the settings', (d) => d.panels.settings);
    for (let i = 0; i < taps; ++i) {
        await phone.tap('LookButton');
    }
    await phone.waitFor(`the ${shown} look`, (d) => d.look.shown === shown);
    await phone.tap('SettingsCloseButton');
    await phone.waitFor('the menu', (d) => !d.panels.settings);
}

// The looks to check, each with how a player picks it; one more is one more entry.
const LOOKS = [
    {name: 'light', choose: async () => {}},
    {name: 'dark', choose: (phone) => chooseLook(phone, 2, 'dark')},
    {name: 'high contrast', choose: (phone) => chooseLook(phone, 3, 'high-contrast')},
];

function describeViolations(violations) {
    return violations
        .map((v) => `${v.id} (${v.impact}): ${v.help}\n  ${v.nodes.map((n) => n.target.join(' ')).join('\n  ')}`)
        .join('\n');
}

// Once what is shown has settled (a panel slides in over a quarter second).
async function checkScreen(phone, screen) {
    await sleep(400);
    const result = await new AxeBuilder({page: phone.page}).withTags(TAGS).analyze();
    assert.equal(result.violations.length, 0, `${screen}:\n${describeViolations(result.violations)}`);
    assert.ok(result.passes.length > 0, `${screen}: axe ran its rules`);
}

// Plays the level on screen to its end with the solver's moves.
async function finishLevel(phone) {
    const d = await phone.waitFor('a still board', (x) => x.state === 'Active' && x.mover === 'idle');
    for (const move of await solve(d.board, d.words)) {
        await phone.dragTile(move.column, move.row, move.direction);
    }
    await phone.waitFor('the level-complete panel', (x) => x.panels.levelComplete);
}

for (const look of LOOKS) {
    describe(`axe finds nothing against WCAG 2.1 A and AA in the ${look.name} look`, () => {
        const held = usePhone();
        const step = steps();

        before(async () => {
            await look.choose(held.phone);
        });

        const check = (screen) => checkScreen(held.phone, screen);

        step('the menu', async () => {
            await check('the menu');
        });

        step('the settings panel', async () => {
            await held.phone.tap('SettingsButton');
            await held.phone.waitFor('the settings', (d) => d.panels.settings);
            await check('the settings panel');
            await held.phone.tap('SettingsCloseButton');
            await held.phone.waitFor('the menu', (d) => !d.panels.settings);
        });

        step('the tutorial panel over the first level', async () => {
            await held.phone.tap('PlayButton');
            await held.phone.waitFor('the tutorial', (d) => d.scene === 'Game' && d.panels.tutorial);
            await check('the tutorial panel');
        });

        step('a level in play', async () => {
            await held.phone.tap('GotItButton');
            await held.phone.waitFor('play', (d) => d.state === 'Active' && !d.panels.tutorial);
            await check('a level');
        });

        step('the pause panel and how to play from it', async () => {
            await held.phone.tap('PauseButton');
            await held.phone.waitFor('the pause panel', (d) => d.panels.pause);
            await check('the pause panel');
            await held.phone.tap('HowToPlayButton');
            await held.phone.waitFor('how to play', (d) => d.panels.tutorial);
            await check('how to play');
            await held.phone.tap('GotItButton');
            const d = await held.phone.waitFor('how to play to close', (x) => !x.panels.tutorial);
            if (d.panels.pause) {
                await held.phone.tap('PauseCloseButton');
            }
            await held.phone.waitFor('play', (x) => !x.panels.pause && !x.panels.tutorial);
        });

        step('the level-complete panel', async () => {
            await finishLevel(held.phone);
            await check('the level-complete panel');
        });

        step('the advertisement card', async () => {
            // Next and three Restarts are four set-ups: the fourth brings the card.
            await held.phone.tap('NextButton');
            for (let i = 0; i < 3; ++i) {
                await held.phone.waitFor('play', (x) => x.state === 'Active' && !x.panels.levelComplete && !x.panels.pause);
                await held.phone.tap('PauseButton');
                await held.phone.waitFor('the pause panel', (x) => x.panels.pause);
                await held.phone.tap('RestartButton');
            }
            await held.phone.waitFor('the advertisement', (x) => x.ads.showing);
            await check('the advertisement card');
            assert.deepEqual(held.phone.errors, []);
        });
    });

    describe(`axe finds nothing against WCAG 2.1 A and AA on the review card in the ${look.name} look`, () => {
        const held = usePhone();
        const step = steps();

        step('the review card after level 13', async () => {
            // A player who has come to level 13: the card comes with the Next after it.
            await held.phone.page.evaluate(() => {
                localStorage.setItem('wordloop.level', 'int:13');
                localStorage.setItem('wordloop.tutorial_completed', 'int:1');
            });
            await held.phone.reload();
            await look.choose(held.phone);
            await held.phone.tap('PlayButton');
            await finishLevel(held.phone);
            await held.phone.tap('NextButton');
            await held.phone.waitFor('the review card', (x) => x.review.showing);
            await checkScreen(held.phone, 'the review card');
            // The mirror offers the card's buttons alone: the card lies over everything else.
            const buttons = await held.phone.page.getByRole('button').allTextContents();
            assert.deepEqual(buttons.sort(), ['1 star', '2 stars', '3 stars', '4 stars', '5 stars', 'Not now']);
            assert.deepEqual(held.phone.errors, []);
        });
    });
}
