// Sections of docs/performance.md the browser tests write: each replaces its own section (from
// its heading to the next "## " heading) and keeps the rest of the file as it is.
import fs from 'node:fs';
import path from 'node:path';

import {repoRoot} from './harness.mjs';

export const REPORT = path.join(repoRoot, 'docs/performance.md');

// `text` begins with the section's heading line; a missing section is appended.
export function writeSection(heading, text) {
    const old = fs.existsSync(REPORT) ? fs.readFileSync(REPORT, 'utf8') : '# Performance\n';
    const start = old.indexOf(`${heading}\n`);
    let updated;
    if (start < 0) {
        updated = `${old.replace(/\n*$/, '')}\n\n${text}`;
    } else {
        const next = old.indexOf('\n## ', start + heading.length);
        const rest = next < 0 ? '' : old.slice(next + 1);
        updated = `${old.slice(0, start)}${text}${rest ? `\n${rest}` : ''}`;
    }
    if (updated !== old) {
        fs.mkdirSync(path.dirname(REPORT), {recursive: true});
        fs.writeFileSync(REPORT, updated);
    }
}
