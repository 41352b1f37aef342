'use strict';
// The folder for a host, served on localhost as a static server serves it:
// Chromium finds the page installable, with its manifest's names and icons;
// after one visit it opens and calculates with the network gone; a new
// build replaces the kept one. The self-contained file, from disk or from
// the same server, links no manifest and registers no worker.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { test, before, after } = require('node:test');
const { Launch, WaitReady, Enter, Example, ExpectNoPageErrors, design, kMain, pagePath } = require('./page.js');
const { LaunchChromiumWithPreferences } = require('../../testing/web/chromium.js');

const siteDir = process.env.DUCT_SITE;
const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
    '.webmanifest': 'application/manifest+json' };

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

// A static server of `folder` on localhost, a folder's address answered
// by its index.html, as any static server does; `extra` maps more
// addresses to files. It records what it is asked for in `asked`.
async function Serve(folder, extra = {}) {
    const asked = [];
    const server = http.createServer((request, response) => {
        const address = new URL(request.url, 'http://localhost').pathname;
        asked.push(address);
        const file = extra[address] || path.join(folder, address.endsWith('/') ? address + 'index.html' : address);
        if (!fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
        response.end(fs.readFileSync(file));
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    // 127.0.0.1 is a secure context, as localhost is: a worker may be registered there.
    const base = `http://127.0.0.1:${server.address().port}`;
    const Stop = () => new Promise(resolve => { server.closeAllConnections(); server.close(resolve); });
    return { base, asked, Stop };
}

// A page in a context of its own whose script errors and console errors
// (a policy's refusal among them) are collected in page.errors.
async function NewPage(context) {
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', error => page.errors.push(error.message));
    page.on('console', message => message.type() === 'error' && page.errors.push(message.text()));
    return page;
}

// Opens `url` and waits until the page is ready and its worker, with the
// folder kept, has taken it over.
async function Visit(page, url) {
    await page.goto(url);
    await WaitReady(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

// The worked example that Calculates enters, and the first result it gives.
const kRect200 = Example('rect_200x200_1000');
const kFirstResult = kRect200.outcome.results[0];

async function Calculates(page) {
    await Enter(page, kRect200.entries);
    await page.click('#Button_H_cal');
    return page.inputValue('#Edit_V');
}

// The web app manifest as the browser has read it for the page: its
// address and its members.
async function Manifest(page) {
    const cdp = await page.context().newCDPSession(page);
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    return { url, manifest: JSON.parse(data) };
}

// The names of the caches the page's worker keeps.
function CacheNames(page) {
    return page.evaluate(() => caches.keys());
}

// The copy of the folder in a fresh temporary folder, which the caller removes.
function CopyOfSite() {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'site-'));
    fs.cpSync(siteDir, copy, { recursive: true });
    return copy;
}

// In a profile of its own, as a user's: Chromium offers no install in an
// incognito window, as the tests' other contexts are.
test('hosted: installable, by the manifest\'s names, language, display and icons', async () => {
    const { base, Stop } = await Serve(siteDir);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'profile-'));
    const context = await LaunchChromiumWithPreferences(profile, {});
    try {
        const page = await NewPage(context);
        await Visit(page, base + '/');
        const cdp = await context.newCDPSession(page);
        assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
        const { url, manifest } = await Manifest(page);
        assert.equal(new URL(url).origin, base);
        assert.equal(manifest.name, kMain.caption);
        assert.match(manifest.short_name, /^\p{Script=Han}{1,6}$/u);  // a few characters, under the icon
        assert.match(manifest.translations.en.name, /^[A-Za-z ]+$/);
        assert.equal(manifest.lang, design.language);
        assert.equal(manifest.display, 'standalone');
        assert.equal(new URL(manifest.start_url, url).href, base + '/');
        for (const purpose of ['any', 'maskable']) {
            assert.deepEqual(manifest.icons.filter(icon => icon.purpose === purpose).map(icon => icon.sizes).sort(),
                ['192x192', '512x512'], purpose);
        }
        await ExpectNoPageErrors(page);
    } finally {
        await context.close();
        await Stop();
        fs.rmSync(profile, { recursive: true });
    }
});

// The manifest's icons against the window's, as the page draws it for its
// tab, drawn by the browser at the same size: where antialiasing differs,
// an edge's pixels by a little. A maskable icon is opaque, and shows
// nothing but its background outside the safe zone, the circle of 40 % of
// its size round its centre. Each is read as the page's host serves it.
test('hosted: the manifest\'s icons are the window\'s, a maskable one within the safe zone', async () => {
    const { base, Stop } = await Serve(siteDir);
    const context = await browser.newContext();
    try {
        const page = await NewPage(context);
        await Visit(page, base + '/');
        const { url, manifest } = await Manifest(page);
        const kEdge = 32;  // of 255: an edge pixel antialiased otherwise
        const kEdgePixels = 0.005;  // of the icon's pixels
        for (const icon of manifest.icons) {
            const pixels = Number(icon.sizes.split('x')[0]);
            const seen = await page.evaluate(async ([src, size, edge]) => {
                const Drawn = async href => {
                    const image = new Image();
                    image.src = href;
                    await image.decode();
                    const canvas = document.createElement('canvas');
                    canvas.width = canvas.height = size;
                    canvas.getContext('2d').drawImage(image, 0, 0, size, size);
                    return { width: image.naturalWidth, height: image.naturalHeight,
                        data: canvas.getContext('2d').getImageData(0, 0, size, size).data };
                };
                const png = await Drawn(src);
                const window = await Drawn(document.querySelector('link[rel~="icon"]').href);
                let edges = 0;
                let opaque = true;
                let outside = 0;
                const drawn = { left: size, top: size, right: 0, bottom: 0 };  // what is not background
                for (let at = 0; at < png.data.length; at += 4) {
                    const pixel = png.data.subarray(at, at + 4);
                    edges += pixel.some((v, c) => Math.abs(v - window.data[at + c]) > edge);
                    opaque &&= pixel[3] === 255;
                    const [x, y] = [at / 4 % size, Math.floor(at / 4 / size)];
                    if (pixel.some((v, c) => v !== png.data[c])) {
                        outside += Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > 0.4 * size;
                        Object.assign(drawn, { left: Math.min(drawn.left, x), top: Math.min(drawn.top, y),
                            right: Math.max(drawn.right, x + 1), bottom: Math.max(drawn.bottom, y + 1) });
                    }
                }
                return { size: [png.width, png.height], edges, opaque, outside, drawn };
            }, [new URL(icon.src, url).href, pixels, kEdge]);
            assert.deepEqual(seen.size, [pixels, pixels], icon.src);
            if (icon.purpose === 'any') {
                assert.ok(seen.edges <= kEdgePixels * pixels * pixels,
                    `${icon.src}: ${seen.edges} pixels differ by more than ${kEdge}`);
            } else {
                assert.equal(seen.opaque, true, `${icon.src} is not opaque`);
                assert.equal(seen.outside, 0, `${icon.src}: drawn outside the safe zone`);
                // The drawing in the middle, filling the safe zone, not a speck in it.
                const { left, top, right, bottom } = seen.drawn;
                assert.ok([left + right, top + bottom].every(sum => Math.abs(sum - pixels) <= 1) &&
                    right - left >= 0.7 * pixels && bottom - top >= 0.7 * pixels,
                `${icon.src}: drawn at ${left},${top} to ${right},${bottom}`);
            }
        }
        await ExpectNoPageErrors(page);
    } finally {
        await context.close();
        await Stop();
    }
});

test('hosted: after one visit, it opens and calculates with the network off and the server gone', async () => {
    const { base, Stop } = await Serve(siteDir);
    const context = await browser.newContext();
    try {
        const page = await NewPage(context);
        await Visit(page, base + '/');
        await Stop();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions',
            { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
        await page.reload();
        await WaitReady(page);
        assert.equal(await page.isVisible('#Form_Duct'), true);
        assert.equal(await Calculates(page), kFirstResult);
        // The page by its file's name, as a bookmark may have it: still the page.
        await page.goto(base + '/index.html');
        await WaitReady(page);
        assert.equal(await Calculates(page), kFirstResult);
        await ExpectNoPageErrors(page);
    } finally {
        await context.close();
    }
});

// A new build changes the worker's cache name: the next visit fetches the
// new files and drops the old cache, and the visit after shows the new page.
test('hosted: a new build replaces the kept one on the next visit', async () => {
    const copy = CopyOfSite();
    const { base, Stop } = await Serve(copy);
    const context = await browser.newContext();
    try {
        const page = await NewPage(context);
        await Visit(page, base + '/');
        const [old] = await CacheNames(page);
        const worker = path.join(copy, new URL(await page.evaluate(() => navigator.serviceWorker.controller.scriptURL)).pathname);
        // The new build's page: another text where no script reads it, and no hash covers it.
        const kNewMark = 'a new build';
        const index = path.join(copy, 'index.html');
        fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(/<noscript>/, `$&${kNewMark}`));
        fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/(const kCache = kCachePrefix \+ ')[0-9a-f]+'/, '$1fedcba9876543210\''));
        await page.reload();
        await WaitReady(page);
        // The caches as the page sees them, read anew every tenth of a second.
        await page.evaluate(() => setInterval(async () => { globalThis.kept = await caches.keys(); }, 100));
        await page.waitForFunction(old => globalThis.kept && kept.length === 1 && kept[0] !== old, old);
        await page.reload();
        await WaitReady(page);
        assert.ok((await page.textContent('noscript')).startsWith(kNewMark));
        await ExpectNoPageErrors(page);
    } finally {
        await context.close();
        await Stop();
        fs.rmSync(copy, { recursive: true });
    }
});

// From disk it can have no worker and asks for nothing; served as it is,
// it still links no manifest and registers no worker.
test('the self-contained file links no manifest and registers no worker, from disk or a host', async () => {
    const { base, asked, Stop } = await Serve(siteDir, { '/DuctCalc.html': pagePath });
    const context = await browser.newContext();
    try {
        for (const url of [pathToFileURL(pagePath).href, base + '/DuctCalc.html']) {
            const page = await NewPage(context);
            await page.goto(url, { waitUntil: 'load' });
            await WaitReady(page);
            assert.equal(await page.locator('link[rel="manifest"]').count(), 0, url);
            if (url.startsWith('http'))
                assert.deepEqual(await page.evaluate(() => navigator.serviceWorker.getRegistrations()), [], url);
            await ExpectNoPageErrors(page);
        }
        assert.deepEqual(asked, ['/DuctCalc.html']);
    } finally {
        await context.close();
        await Stop();
    }
});

test('the hosted page: one title for its error box at / and /index.html; from disk, no worker tried, no error', async () => {
    const { base, Stop } = await Serve(siteDir);
    const context = await browser.newContext();
    try {
        const captions = [];
        for (const url of [base + '/', base + '/index.html', pathToFileURL(path.join(siteDir, 'index.html')).href]) {
            const page = await NewPage(context);
            await page.goto(url, { waitUntil: 'load' });
            await WaitReady(page);
            await page.click('#Button_H_cal');  // no flow: an error box
            captions.push(await page.textContent('#StopMessageBox_caption'));
            await page.waitForTimeout(100);  // a worker's registration, once loaded, would have failed by now
            await ExpectNoPageErrors(page);
        }
        assert.equal(new Set(captions).size, 1, captions.join(', '));
    } finally {
        await context.close();
        await Stop();
    }
});
