// Serves the browser build's folder over HTTP (the page cannot run from a file: browsers fetch
// the wasm only over HTTP). Used by `scripts/web --serve` and by the browser tests.
//
//   node platform/web/serve.mjs DIR [--host ADDR] [--port N]
import {createReadStream, promises as fs} from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.ttf': 'font/ttf',
    '.png': 'image/png',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
};

// Starts serving `root`; resolves to the listening server once it listens (port 0: any free
// port, see server.address().port).
export function serve(root, {host = '127.0.0.1', port = 8000} = {}) {
    const base = path.resolve(root);
    const server = http.createServer(async (req, res) => {
        try {
            const url = new URL(req.url, 'http://localhost');
            let file = path.normalize(path.join(base, decodeURIComponent(url.pathname)));
            if (file !== base && !file.startsWith(base + path.sep)) {
                res.writeHead(403).end('forbidden');
                return;
            }
            let stat = await fs.stat(file).catch(() => null);
            if (stat && stat.isDirectory()) {
                file = path.join(file, 'index.html');
                stat = await fs.stat(file).catch(() => null);
            }
            if (!stat || !stat.isFile()) {
                res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
                return;
            }
            res.writeHead(200, {
                'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                'Content-Length': stat.size,
                // A rebuilt page is picked up by a plain reload.
                'Cache-Control': 'no-cache',
            });
            if (req.method === 'HEAD') {
                res.end();
                return;
            }
            createReadStream(file).pipe(res);
        } catch (e) {
            res.writeHead(400, {'Content-Type': 'text/plain'}).end('bad request');
        }
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => resolve(server));
    });
}

function usage(message) {
    if (message) {
        console.error(`serve.mjs: ${message}`);
    }
    console.error('Usage: node serve.mjs DIR [--host ADDR] [--port N]');
    process.exit(2);
}

async function main(args) {
    let root = null;
    let host = '127.0.0.1';
    let port = 8000;
    for (let i = 0; i < args.length; ++i) {
        const arg = args[i];
        if (arg === '--host' || arg === '--port') {
            const value = args[++i];
            if (value === undefined || value === '') {
                usage(`${arg} needs a value`);
            }
            if (arg === '--host') {
                host = value;
            } else {
                port = Number(value);
                if (!Number.isInteger(port) || port < 0 || port > 65535) {
                    usage(`--port takes a number from 0 to 65535, not '${value}'`);
                }
            }
        } else if (arg.startsWith('-')) {
            usage(`unknown flag '${arg}'`);
        } else if (root === null) {
            root = arg;
        } else {
            usage(`unexpected argument '${arg}'`);
        }
    }
    if (root === null) {
        usage('no folder given');
    }
    const stat = await fs.stat(root).catch(() => null);
    if (!stat || !stat.isDirectory()) {
        usage(`'${root}' is not a folder`);
    }
    let server;
    try {
        server = await serve(root, {host, port});
    } catch (e) {
        console.error(`serve.mjs: cannot listen on ${host}:${port}: ${e.message}`);
        process.exit(1);
    }
    const shown = host.includes(':') ? `[${host}]` : host;
    console.log(`Serving ${path.resolve(root)} at http://${shown}:${server.address().port}/`);
    if (host === '0.0.0.0' || host === '::') {
        console.log('Reachable from other devices on this network at this machine\'s address.');
    }
    console.log('Press Ctrl-C to stop.');
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
    main(process.argv.slice(2));
}
