// Lighthouse over the built page as a phone loads it (its default mobile emulation), served on
// loopback: accessibility 100 and best practices at least 95. The scores, and every audit that
// did not pass, go into docs/performance.md beside the page size.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

import {findChromium, startServer} from './harness.mjs';
import {writeSection} from './report.mjs';

const HEADING = '## Browser Lighthouse';
const CATEGORIES = ['accessibility', 'best-practices'];

let server;
let url;
let chrome;

before(async () => {
    ({server, url} = await startServer());
    const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking'];
    if (typeof process.getuid === 'function' && process.getuid() === 0) {
        flags.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
    }
    chrome = await chromeLauncher.launch({chromePath: findChromium(), chromeFlags: flags});
});

after(async () => {
    if (chrome) {
        await chrome.kill();
    }
    if (server) {
        server.close();
    }
});

// The audits of a category that count towards its score and did not pass.
function failed(lhr, category) {
    return lhr.categories[category].auditRefs
        .filter((ref) => ref.weight > 0)
        .map((ref) => lhr.audits[ref.id])
        .filter((audit) => audit.score !== null && audit.score < 1);
}

function section(lhr, scores) {
    const misses = CATEGORIES.flatMap((c) => failed(lhr, c).map((a) => `- ${lhr.categories[c].title}: ${a.title} (\`${a.id}\`)`));
    return [
        HEADING,
        '',
        `Lighthouse ${lhr.lighthouseVersion} (npm \`lighthouse\`, pinned in \`tests/browser/package.json\`) on the ` +
            'page `scripts/web` builds, served on loopback, in Debian\'s Chromium with Lighthouse\'s ' +
            'mobile emulation. Goals: accessibility 100, best practices at least 95. Written by ' +
            '`tests/browser/lighthouse.test.mjs`.',
        '',
        '| Category | Score |',
        '|---|---:|',
        ...CATEGORIES.map((c) => `| ${lhr.categories[c].title} | **${scores[c]}** |`),
        '',
        misses.length ? 'Audits that did not pass:' : 'Every scored audit passed.',
        ...(misses.length ? ['', ...misses] : []),
        '',
    ].join('\n');
}

test('Lighthouse: accessibility 100, best practices at least 95', {timeout: 180000}, async () => {
    const result = await lighthouse(url, {
        port: chrome.port,
        onlyCategories: CATEGORIES,
        output: 'json',
        logLevel: 'error',
    });
    const lhr = result.lhr;
    assert.equal(lhr.runtimeError, undefined, JSON.stringify(lhr.runtimeError));
    const scores = Object.fromEntries(CATEGORIES.map((c) => [c, Math.round(lhr.categories[c].score * 100)]));
    writeSection(HEADING, section(lhr, scores));
    const why = (c) => failed(lhr, c).map((a) => `${a.id}: ${a.title}`).join('; ');
    assert.equal(scores.accessibility, 100, why('accessibility'));
    assert.ok(scores['best-practices'] >= 95, `best practices ${scores['best-practices']}: ${why('best-practices')}`);
});
