'use strict';
// The page opens from disk, from a static server and under another folder
// and any file name, and asks for nothing but its own file, with no error
// in its console; where it cannot run, it says so.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { test, before, after } = require('node:test');
const { Launch, Open, Enter, Example, OpenDialog, ExpectNoPageErrors, pagePath } = require('./page.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

// Uses the page as a user does (a result, an error box, the help window)
// and gives the error box's caption.
const kRect200 = Example('rect_200x200_1000');
async function Use(page) {
    await Enter(page, kRect200.entries);
    await page.click('#Button_H_cal');
    assert.equal(await page.inputValue('#Edit_V'), kRect200.outcome.results[0]);
    await page.fill('#Edit_InG', 'abc');
    await page.click('#Button_H_cal');
    const { caption } = await OpenDialog(page);
    await page.click('#StopMessageBox_OK');
    await page.click('#Button_H_help');
    await page.click('#Button1');
    return caption;
}

// Opens `url` with every request the browser makes recorded and answered
// only when it is for `url` itself.
async function OpenWatched(url) {
    const requests = [];
    const context = await browser.newContext();
    await context.route('**/*', route => {
        requests.push(route.request().url());
        return route.request().url() === url ? route.continue() : route.abort();
    });
    const page = await context.newPage();
    Watch(page);
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
    return { page, requests };
}

// Collects the page's script errors, and what its console reports as an
// error (a policy's refusal among them), in page.errors.
function Watch(page) {
    page.errors = [];
    page.on('pageerror', error => page.errors.push(error.message));
    page.on('console', message => message.type() === 'error' && page.errors.push(message.text()));
}

function Serve(files) {
    const asked = [];
    const server = http.createServer((request, response) => {
        asked.push(request.url);
        const file = files[request.url];
        response.writeHead(file ? 200 : 404, { 'Content-Type': 'text/html; charset=utf-8' });
        response.end(file ? fs.readFileSync(file) : '');
    });
    return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({ server, asked })));
}

test('from disk: nothing but its own file is asked for', async () => {
    const url = pathToFileURL(pagePath).href;
    const { page, requests } = await OpenWatched(url);
    assert.equal(await Use(page), 'Ductcalc');
    assert.deepEqual(requests, [url]);
    await ExpectNoPageErrors(page);
});

test('from a static server, by its name and as a folder\'s index', async () => {
    const { server, asked } = await Serve({ '/DuctCalc.html': pagePath, '/': pagePath, '/100%.html': pagePath });
    try {
        const base = `http://127.0.0.1:${server.address().port}`;
        for (const [address, title] of [['/DuctCalc.html', 'Ductcalc'], ['/', 'Ductcalc'], ['/100%.html', '100%']]) {
            const { page, requests } = await OpenWatched(base + address);
            assert.equal(await Use(page), title, address);
            assert.deepEqual(requests, [base + address], address);
            await ExpectNoPageErrors(page);
        }
        assert.deepEqual(asked, ['/DuctCalc.html', '/', '/100%.html']);
    } finally {
        server.close();
    }
});

// A name that is no valid escaped text stands in the address as it is.
test('from another folder under another name: the title follows the name, any name', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), '管道 计算-'));
    try {
        for (const [name, address, title] of [['My Duct.Calc.html', null, 'My duct'], ['风管.html', null, '风管'],
            ['DUCT.HTM', null, 'Duct'], ['KİS.html', null, 'Kis'],  // the core's lower case: İ -> i, one character
            ['100%.html', '100%.html', '100%'], ['%ZZ.html', '%ZZ.html', '%zz']]) {
            const copy = path.join(folder, name);
            fs.copyFileSync(pagePath, copy);
            const url = address ? `${pathToFileURL(folder).href}/${address}` : pathToFileURL(copy).href;
            const page = await Open(browser, { url });
            assert.equal(await Use(page), title, name);
            await ExpectNoPageErrors(page);
        }
    } finally {
        fs.rmSync(folder, { recursive: true });
    }
});

test('the tab\'s icon is the window\'s, drawn by the page and allowed by its policy', async () => {
    const url = pathToFileURL(pagePath).href;
    const { page, requests } = await OpenWatched(url);
    const icon = await page.evaluate(() => [...document.querySelectorAll('link[rel~="icon"]')].map(link => link.href));
    assert.equal(icon.length, 1);
    assert.match(icon[0], /^data:image\/svg\+xml,/);
    const drawn = await page.context().newPage();
    const size = await drawn.evaluate(href => new Promise(resolve => {
        const image = new Image();
        image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
        image.onerror = () => resolve(null);
        image.src = href;
    }), icon[0]);
    assert.ok(size && size[0] > 0 && size[1] > 0, `the icon does not load: ${size}`);
    assert.deepEqual(requests, [url]);
    await ExpectNoPageErrors(page);
});

// Where the browser has no WebAssembly (iOS in Lockdown Mode, some locked-down
// browsers) the page cannot run, and says so.
test('with no WebAssembly: a message in the page, not a blank one', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    Watch(page);
    await page.addInitScript(() => { delete globalThis.WebAssembly; });
    await page.goto(pathToFileURL(pagePath).href);
    const message = page.locator('[role="alert"]');
    await message.waitFor();
    assert.match(await message.textContent(), /WebAssembly/);
    assert.equal(await message.isVisible(), true);
    await ExpectNoPageErrors(page);
    await context.close();
});
