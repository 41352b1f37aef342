'use strict';
// The page in Debian's Firefox ESR, headless, driven by puppeteer-core
// (pinned in package-lock.json) through WebDriver BiDi, with no geckodriver
// and no browser of its own: what Firefox did apart from Chromium. Tab from
// an open list goes on to the next control, not into the hidden list; the
// page's policy refuses nothing it does itself (the tab's icon); the
// results and boxes are the desktop's; a reload keeps what was typed; any
// file name gives a title; under its own forced colours the lists and ▼
// show.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { test, before, after } = require('node:test');
const puppeteer = require('puppeteer-core');
const { pagePath, pageUrl, Example, DecodedPixels, ExpectForcedColoursShowListAndArrow, design, kMain } = require('./page.js');
const { DesignPixel } = require('../../web/window_markup.js');

// Firefox with preferences of its own on top of a fresh profile's.
const LaunchFirefox = (prefs = {}) => puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi', headless: true,
    executablePath: process.env.DUCT_FIREFOX || '/usr/bin/firefox-esr', extraPrefsFirefox: prefs });

let browser;
before(async () => { browser = await LaunchFirefox(); });
after(() => browser.close());

// Opens `url` in a page of its own, ready for input, with the policy's
// refusals and the script's errors recorded in page.errors.
async function Open(url = pageUrl, within = browser) {
    const page = await within.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    page.errors = [];
    page.on('pageerror', error => page.errors.push(error.message));
    await page.evaluateOnNewDocument(() => {
        window.refused = [];
        document.addEventListener('securitypolicyviolation', event =>
            window.refused.push(`${event.effectiveDirective} ${event.blockedURI}`));
    });
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
    return page;
}

async function ExpectNothingRefused(page) {
    assert.deepEqual(await page.evaluate(() => window.refused), []);
    assert.deepEqual(page.errors, []);
}

const Focused = page => page.evaluate(() => document.activeElement.id);

test('Tab or Shift+Tab from an open list goes on to the next or previous control', async () => {
    const page = await Open();
    for (const [from, key, to] of [['ComboBox_L', 'Tab', 'ComboBox_W'], ['ComboBox_W', 'Shift+Tab', 'ComboBox_L']]) {
        await page.focus('#' + from);
        await page.keyboard.press('ArrowDown');
        assert.equal(await page.$eval(`#${from}_list`, list => !list.hidden), true, from);
        if (key === 'Shift+Tab') {
            await page.keyboard.down('Shift');
            await page.keyboard.press('Tab');
            await page.keyboard.up('Shift');
        } else {
            await page.keyboard.press('Tab');
        }
        assert.equal(await Focused(page), to, `${key} from ${from}'s open list`);
        assert.equal(await page.$eval(`#${from}_list`, list => list.hidden), true, from);
    }
    await ExpectNothingRefused(page);
    await page.close();
});

// The worked example, its flow typed on the window's initial sides, which are its own.
const kRect200 = Example('rect_200x200_1000');

test('a result and an error box as on the desktop; the tab\'s icon allowed by the policy', async () => {
    const page = await Open();
    await page.type('#Edit_InG', kRect200.entries.Edit_InG);
    await page.click('#Button_H_cal');
    assert.equal(await page.$eval('#Edit_V', e => e.value), kRect200.outcome.results[0]);
    await page.$eval('#Edit_InG', e => { e.value = 'abc'; });
    await page.click('#Button_H_cal');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('StopMessageBox_caption').textContent,
        document.getElementById('StopMessageBox_text').textContent, document.getElementById('StopMessageBox_text').lang]),
    ['Ductcalc', "'abc' is not a valid floating point value.", 'en']);
    assert.match(await page.$eval('link[rel~="icon"]', link => link.href), /^data:image\/svg\+xml,/);
    await ExpectNothingRefused(page);
    await page.close();
});

// Firefox keeps no history entry rewritten as the page is hidden.
test('a reload just after typing keeps what was typed and shown', async () => {
    const page = await Open();
    await page.type('#Edit_InG', '1000');
    await page.click('#Button_H_cal');
    const result = await page.$eval('#Edit_V', e => e.value);
    await page.type('#Edit_InG', '00');  // the second key within 100 ms of the first
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('Edit_InG').value, document.getElementById('Edit_V').value]),
        ['100000', result]);
    await ExpectNothingRefused(page);
    await page.close();
});

test('any file name gives a title: 100%.html and %ZZ.html', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ductcalc-'));
    try {
        for (const [name, title] of [['100%.html', '100%'], ['%ZZ.html', '%zz']]) {
            fs.copyFileSync(pagePath, path.join(folder, name));
            const page = await Open(`${pathToFileURL(folder).href}/${name}`);
            await page.type('#Edit_InG', 'x');
            await page.click('#Button_H_cal');
            assert.equal(await page.$eval('#StopMessageBox_caption', e => e.textContent), title, name);
            await ExpectNothingRefused(page);
            await page.close();
        }
    } finally {
        fs.rmSync(folder, { recursive: true });
    }
});

// Firefox's own forced colours, as its setting "override the page's colours:
// always" gives them, in both schemes.
test('under forced colours: the highlighted item\'s text shows, and ▼ is an arrow', async () => {
    for (const [scheme, foreground, background] of [['dark', '#ffffff', '#000000'], ['light', '#000000', '#ffffff']]) {
        const forced = await LaunchFirefox({ 'browser.display.document_color_use': 2,
            'browser.display.use_system_colors': false,
            'browser.display.foreground_color': foreground, 'browser.display.background_color': background });
        try {
            const page = await Open(pageUrl, forced);
            assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true, scheme);
            const blank = await forced.newPage();
            await ExpectForcedColoursShowListAndArrow(page, png => DecodedPixels(blank, png), scheme);
            await ExpectNothingRefused(page);
        } finally {
            await forced.close();
        }
    }
});

// At 400 % zoom a desktop's view is 320 x 200 CSS pixels: the help window
// fits in it, its title bar, text and 退出 inside it and in view, with no
// scroll bar of its own.
test('at 400 % zoom the help window fits: title bar, text and 退出 in view', async () => {
    const page = await Open();
    await page.setViewport({ width: 320, height: 200 });
    await page.click('#Button_H_help');
    const seen = await page.evaluate(() => {
        const dialog = document.getElementById('Form_help1');
        const box = e => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
        return { view: { left: 0, top: 0, right: innerWidth, bottom: innerHeight }, dialog: box(dialog),
            overflow: [dialog.scrollWidth - dialog.clientWidth, dialog.scrollHeight - dialog.clientHeight],
            parts: ['.caption-bar', '#memo1', '#Button1'].map(selector => [selector, box(dialog.querySelector(selector))]) };
    });
    const Inside = (b, frame) => b.left >= frame.left - 0.5 && b.top >= frame.top - 0.5 &&
        b.right <= frame.right + 0.5 && b.bottom <= frame.bottom + 0.5;
    assert.deepEqual(seen.overflow, [0, 0], 'the help window scrolls');
    assert.ok(Inside(seen.dialog, seen.view), `the help window at ${JSON.stringify(seen.dialog)}`);
    for (const [selector, part] of seen.parts)
        assert.ok(Inside(part, seen.dialog), `${selector} at ${JSON.stringify(part)}`);
    await ExpectNothingRefused(page);
});

// Firefox paints a least text size larger without changing the computed
// size: the window grows with it, as in Chromium, and no caption is cut,
// no button's caption runs out of it, no help line prints over another;
// at 320 px the wrapped captions stand clear of each other.
test('a least text size of 20 px grows the window; nothing is cut, nothing overlaps', async () => {
    const kLeast = 20;
    const least = await LaunchFirefox({ 'font.minimum-size.zh-CN': kLeast, 'font.minimum-size.x-western': kLeast });
    try {
        for (const viewport of [{ width: 1024, height: 768 }, { width: 320, height: 568 }]) {
            const page = await Open(pageUrl, least);
            await page.setViewport(viewport);
            await page.click('#Button_H_help');
            const seen = await page.evaluate(() => {
                const box = e => e.getBoundingClientRect();
                const TextBox = e => {
                    const range = document.createRange();
                    range.selectNodeContents(e);
                    const trailing = e.querySelector('.trailing');  // blanks that paint nothing
                    if (trailing)
                        range.setEndBefore(trailing);
                    return range.getBoundingClientRect();
                };
                const captions = [...document.querySelectorAll('#Form_Duct .label, #Form_Duct .choice > span, #Form_Duct button.push, #Form_help1 button.push')];
                const memo = document.getElementById('memo1');
                return {
                    width: box(document.querySelector('#Form_Duct .client')).width,
                    cut: captions.filter(e => e.scrollWidth > e.clientWidth + 0.5 || TextBox(e).width > box(e).width + 0.5)
                        .map(e => e.id || e.closest('[id]').id),
                    texts: captions.filter(e => e.closest('#Form_Duct')).map(e => [e.id || e.closest('[id]').id, (({ left, top, right, bottom }) => ({ left, top, right, bottom }))(TextBox(e))]),
                    memoLine: parseFloat(getComputedStyle(memo).lineHeight),
                };
            });
            const what = `${viewport.width} x ${viewport.height}`;
            assert.deepEqual(seen.cut, [], `${what}: cut captions`);
            assert.ok(seen.memoLine >= kLeast, `${what}: the help text's lines ${seen.memoLine} px apart`);
            if (viewport.width === 1024)
                assert.ok(seen.width >= kMain.clientWidth * DesignPixel(design) * kLeast / (design.fontPixels * DesignPixel(design)) - 1,
                    `${what}: the window is ${seen.width} px wide`);
            const Overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
                Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
            for (const [i, [name, text]] of seen.texts.entries())  // the main window's, under the help window
                for (const [other, otherText] of seen.texts.slice(i + 1))
                    assert.ok(!Overlap(text, otherText), `${what}: ${name} over ${other}`);
            await page.close();
        }
    } finally {
        await least.close();
    }
});
