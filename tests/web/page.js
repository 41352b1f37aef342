'use strict';
// What the page's tests share: Debian's Chromium, headless, with a fresh
// profile; the page opened and ready for input; the window's fields read;
// the description the page is built from (web/page_design.cpp writes it).
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { pathToFileURL } = require('node:url');
const { LaunchChromium } = require('./chromium.js');

const pagePath = process.env.DUCT_PAGE;
const pageUrl = pathToFileURL(pagePath).href;

const design = JSON.parse(fs.readFileSync(process.env.DUCT_DESIGN, 'utf8'));
// The result fields in the order the window writes them.
const kResultEdits = design.resultControls;
// A control of the main window by its name.
const MainControl = name => design.main.controls.find(c => c.name === name);
const kDesktopViewport = { width: 1024, height: 768 };
const kPhoneViewport = { width: 360, height: 640 };

// Opens the page in a context of its own and waits until it is ready for
// input; the page's script errors are collected in page.errors.
async function Open(browser, { locale = 'en-US', viewport = kDesktopViewport, url = pageUrl } = {}) {
    const context = await browser.newContext({ locale, viewport });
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

// The texts of a rendering: the number right-aligned by blanks to 22 characters.
function Rendered(numbers) {
    return numbers.map(n => (n === '' ? '' : n.padStart(22, ' ')));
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

async function ExpectNoPageErrors(page) {
    assert.deepEqual(page.errors, []);
}

module.exports = { Launch: LaunchChromium, Open, WaitReady, Results, Rendered, OpenDialog, ExpectNoPageErrors,
    design, MainControl, kResultEdits, kDesktopViewport, kPhoneViewport, pagePath, pageUrl, artifacts: process.env.DUCT_ARTIFACTS };
