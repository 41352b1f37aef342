'use strict';
// What the page's tests share: Debian's Chromium, headless, with a fresh
// profile; the page opened and ready for input; the window's fields read
// and entered; the description the page is built from (web/page_design.cpp
// writes it); the worked examples every edition's tests read
// (testing/examples/worked_examples.h; write_examples.cpp writes them).
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { execFileSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const { LaunchChromium } = require('../../testing/web/chromium.js');

const pagePath = process.env.DUCT_PAGE;
const pageUrl = pathToFileURL(pagePath).href;

const design = JSON.parse(fs.readFileSync(process.env.DUCT_DESIGN, 'utf8'));
// The result fields in the order the window writes them.
const kResultEdits = design.resultControls;
// The main window, the first of the description's windows, and the help
// window with its text.
const [kMain] = design.windows;
const kHelp = design.windows.find(w => w.name === 'Form_help1');
const kHelpLines = kHelp.controls.find(c => c.kind === 'memo').lines;
// A control of the main window by its name.
const MainControl = name => kMain.controls.find(c => c.name === name);
// The worked examples: each the main window's entries by control name,
// and the core's outcome for them with '.'.
const workedExamples = JSON.parse(fs.readFileSync(process.env.DUCT_EXAMPLES, 'utf8'));
// The example of `key` ("rect_200x200_1000"): { key, what, entries, outcome }.
function Example(key) {
    const example = workedExamples.examples.find(e => e.key === key);
    if (!example)
        throw new Error(`no worked example ${key}`);
    return example;
}
// The results' texts of the example of `key`, as the window shows them
// with the decimal separator `separator`.
function ExampleResults(key, separator = '.') {
    return Example(key).outcome.results.map(text => text.replace('.', separator));
}
const kDesktopViewport = { width: 1024, height: 768 };
const kPhoneViewport = { width: 360, height: 640 };

// Opens the page in a context of its own and waits until it is ready for
// input; the page's script errors are collected in page.errors. Other
// options (hasTouch, permissions...) are the browser context's.
async function Open(browser, { locale = 'en-US', viewport = kDesktopViewport, url = pageUrl, ...options } = {}) {
    const context = await browser.newContext({ locale, viewport, ...options });
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', error => page.errors.push(error.message));
    await page.goto(url);
    await WaitReady(page);
    return page;
}

function WaitReady(page) {
    return page.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
}

function Results(page) {
    return page.evaluate(names => names.map(name => document.getElementById(name).value), kResultEdits);
}

// The texts of a rendering: the number right-aligned by blanks to the core's width.
function Rendered(numbers) {
    return numbers.map(n => (n === '' ? '' : n.padStart(workedExamples.resultWidth, ' ')));
}

// Enters the entries (by control name, as an example has them) as a user
// does: a choice checked, or a radio button unchecked by checking its
// partner, and a text typed over what the field held.
async function Enter(page, entries) {
    for (const [id, value] of Object.entries(entries)) {
        if (typeof value !== 'boolean')
            await page.fill('#' + id, value);
        else if (await page.getAttribute('#' + id, 'type') !== 'radio')
            await page.setChecked('#' + id, value);
        else
            await page.check(value ? '#' + id : `input[name="${await page.getAttribute('#' + id, 'name')}"]:not(#${id})`);
    }
}

// The open modal dialog's caption and text, or null.
function OpenDialog(page) {
    return page.evaluate(() => {
        const dialog = document.querySelector('dialog[open]');
        if (!dialog)
            return null;
        return { id: dialog.id, caption: dialog.querySelector('.caption-bar :first-child').textContent,
            text: dialog.id === 'StopMessageBox' ? document.getElementById('StopMessageBox_text').textContent : null };
    });
}

// The pixels of a screenshot (PNG), decoded in `blank`, a page with no
// policy of its own: { width, height, at(x, y) -> [r, g, b, a] }.
async function DecodedPixels(blank, png) {
    const { width, height, data } = await blank.evaluate(async source => {
        const image = new Image();
        image.src = source;
        await image.decode();
        const canvas = document.createElement('canvas');
        [canvas.width, canvas.height] = [image.naturalWidth, image.naturalHeight];
        const context2d = canvas.getContext('2d');
        context2d.drawImage(image, 0, 0);
        return { width: canvas.width, height: canvas.height,
            data: Array.from(context2d.getImageData(0, 0, canvas.width, canvas.height).data) };
    }, 'data:image/png;base64,' + Buffer.from(png).toString('base64'));
    return { width, height, at: (x, y) => data.slice((y * width + x) * 4, (y * width + x) * 4 + 4) };
}

// The same, decoded by Chromium in a blank page of its own.
async function Pixels(browser, png) {
    const context = await browser.newContext();
    const pixels = await DecodedPixels(await context.newPage(), png);
    await context.close();
    return pixels;
}

// Whether a pixel is ink: of another colour than the image's most common.
function Ink(image) {
    const key = p => p.slice(0, 3).join(',');
    const counts = {};
    for (let y = 0; y < image.height; ++y)
        for (let x = 0; x < image.width; ++x)
            counts[key(image.at(x, y))] = (counts[key(image.at(x, y))] || 0) + 1;
    const ground = Object.entries(counts).sort((a, b) => b[1] - a[1])[0][0];
    return (x, y) => key(image.at(x, y)) !== ground;
}

// Under forced colours (Windows' high contrast, white on black and black
// on white), the highlighted item of a list shows its text on the
// highlight, and ▼ is an arrow: its rows of ink narrow from top to bottom.
// Opens 长度's list in `page` (Chromium's or Firefox's) and checks both;
// `decode` decodes a screenshot as Pixels does.
async function ExpectForcedColoursShowListAndArrow(page, decode, label) {
    await page.focus('#ComboBox_L');
    await page.keyboard.press('ArrowDown');
    const kBorder = 3;  // CSS pixels of the button's frame, left out
    const [item, arrowBox] = await page.evaluate(border => {
        // Where the item's text is: forced colours may lay a plate behind it.
        const range = document.createRange();
        range.selectNodeContents(document.querySelector('#ComboBox_L_list [aria-selected="true"]'));
        const r = range.getBoundingClientRect();
        const b = document.querySelector('#ComboBox_D + .drop').getBoundingClientRect();
        return [{ x: r.x, y: r.y, width: r.width, height: r.height },
            { x: b.x + border, y: b.y + border, width: b.width - 2 * border, height: b.height - 2 * border }];
    }, kBorder);
    const itemImage = await decode(await page.screenshot({ clip: item }));
    const itemInk = Ink(itemImage);
    let text = 0;
    for (let y = 0; y < itemImage.height; ++y)
        for (let x = 0; x < itemImage.width; ++x)
            text += itemInk(x, y) ? 1 : 0;
    // Digits in ink cover a good part of their box; a plate's edges, a few pixels.
    const kInkShare = 0.2;
    assert.ok(text >= kInkShare * itemImage.width * itemImage.height,
        `${label}: the highlighted item shows ${text} pixels of text in ${itemImage.width} x ${itemImage.height}`);

    const arrow = await decode(await page.screenshot({ clip: arrowBox }));
    const arrowInk = Ink(arrow);
    const rows = [];
    for (let y = 0; y < arrow.height; ++y) {
        let width = 0;
        for (let x = 0; x < arrow.width; ++x)
            width += arrowInk(x, y) ? 1 : 0;
        if (width > 0)
            rows.push(width);
    }
    assert.ok(rows.length >= 2 && rows[0] - rows[rows.length - 1] >= 3, `${label}: ▼ has rows of ${rows}`);
}

// mulberry32: a small seeded generator, the same sequence on every machine,
// for the cross-checks' random entries.
function Random(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = Math.imul(a ^ (a >>> 15), a | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// WCAG's contrast ratio of two sRGB colours "rgb(r, g, b)".
function Contrast(a, b) {
    const luminance = colour => {
        const [r, g, bl] = colour.match(/[\d.]+/g).slice(0, 3).map(Number).map(v => {
            const c = v / 255;
            return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
    };
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
}

// The native reference program's answers (tests/web/reference.cpp, run
// with `args`): each of `inputs` given it as one JSON line, each answer
// read back from its JSON line.
function NativeReference(args, inputs) {
    const lines = inputs.map(input => JSON.stringify(input));
    const output = execFileSync(process.env.DUCT_REFERENCE, args, { input: lines.join('\n') + '\n', maxBuffer: 1 << 28 });
    return output.toString('utf8').trimEnd().split('\n').map(line => JSON.parse(line));
}

async function ExpectNoPageErrors(page) {
    assert.deepEqual(page.errors, []);
}

module.exports = { Launch: LaunchChromium, Open, WaitReady, Results, Rendered, Enter, Example, ExampleResults,
    OpenDialog, ExpectNoPageErrors, Pixels, Random, Contrast, NativeReference,
    DecodedPixels, ExpectForcedColoursShowListAndArrow,
    design, kMain, kHelp, kHelpLines, MainControl, kResultEdits, kDesktopViewport, kPhoneViewport, pagePath, pageUrl, artifacts: process.env.DUCT_ARTIFACTS };
