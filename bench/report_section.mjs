// Replaces one "## " section of docs/performance.md (or appends it): the browser figure
// scripts each own a section of their own.
import fs from 'node:fs';
import path from 'node:path';

import {repoRoot} from '../tests/browser/harness.mjs';

export const REPORT = path.join(repoRoot, 'docs/performance.md');

export function writeSection(heading, text) {
    const doc = fs.readFileSync(REPORT, 'utf8');
    const start = doc.indexOf(heading + '\n');
    let next;
    if (start >= 0) {
        const after = doc.indexOf('\n## ', start + heading.length);
        next = doc.slice(0, start) + text + (after >= 0 ? '\n' + doc.slice(after + 1) : '');
    } else {
        next = doc.trimEnd() + '\n\n' + text;
    }
    fs.writeFileSync(REPORT, next);
}
