'use strict';
// The page checked by axe-core against the WCAG 2.2 A and AA rules, in
// Chromium and in Firefox: the main window with results, with an error box
// showing, and the help window; at the desktop size, on a phone of 320 ×
// 568 with touch, and under forced colours.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const puppeteer = require('puppeteer-core');
const { Launch, Open, Example, kDesktopViewport, pageUrl } = require('./page.js');
const { AxeViolations } = require('./axe.js');

const kPhone = { viewport: { width: 320, height: 568 }, hasTouch: true };
const kRound500 = Example('round_500_5000_20m');

// The entries put in as the page takes them (both drivers run this alike).
const Put = (page, entries) => page.evaluate(given => {
    for (const [id, value] of Object.entries(given)) {
        const e = document.getElementById(id);
        if (typeof value === 'boolean')
            e.checked = value;
        else
            e.value = value;
        e.dispatchEvent(new Event('input', { bubbles: true }));
    }
}, entries);

// Each state of the windows a user meets, from a page just opened; `Do`
// takes the page and the driver's click.
const kStates = [
    ['the main window with results', async (page, click) => { await Put(page, kRound500.entries); await click('#Button_H_cal'); }],
    ['an error box', async (page, click) => click('#Button_H_cal')],
    ['the help window', async (page, click) => click('#Button_H_help')],
    ['the schedule with a row computed and a message', async (page, click) => {
        await click('#ScheduleLink');
        await page.waitForFunction(() => document.querySelector('#ScheduleTable tbody input'));
        await page.evaluate(() => {
            const inputs = document.querySelectorAll('#ScheduleTable tbody input');
            for (const [col, text] of [[0, 'A'], [1, 'B'], [6, '5000']]) {
                inputs[col].value = text;
                inputs[col].dispatchEvent(new Event('input', { bubbles: true }));
            }
        });
    }],
];

let chromium;
before(async () => { chromium = await Launch(); });
after(() => chromium.close());

test('Chromium: no violation at the desktop size, on a phone with touch, under forced colours', async () => {
    for (const [condition, options] of [['1024 x 768', { viewport: kDesktopViewport }], ['320 x 568 with touch', kPhone],
        ['forced colours', { viewport: kDesktopViewport, forcedColors: 'active' }]]) {
        for (const [state, Do] of kStates) {
            const page = await Open(chromium, options);
            await Do(page, selector => page.click(selector));
            assert.deepEqual(await AxeViolations(page), [], `${condition}, ${state}`);
            await page.context().close();
        }
    }
});

// Firefox through WebDriver BiDi, with preferences of its own.
const LaunchFirefox = (prefs = {}) => puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi', headless: true,
    executablePath: process.env.DUCT_FIREFOX || '/usr/bin/firefox-esr', extraPrefsFirefox: prefs });
// Firefox's own forced colours, as its setting "override the page's colours: always" gives them,
// white on black with links in yellow, as a high-contrast theme has them (Firefox's default
// link colour, #0000ee, is for a light ground).
const kFirefoxForcedColours = { 'browser.display.document_color_use': 2, 'browser.display.use_system_colors': false,
    'browser.display.foreground_color': '#ffffff', 'browser.display.background_color': '#000000',
    'browser.anchor_color': '#ffff00', 'browser.visited_color': '#ffff00' };

test('Firefox: no violation at the desktop size, on a phone with touch, under forced colours', async () => {
    for (const [condition, prefs, viewport] of [['1024 x 768', {}, kDesktopViewport],
        ['320 x 568 with touch', {}, { ...kPhone.viewport, hasTouch: true }],
        ['forced colours', kFirefoxForcedColours, kDesktopViewport]]) {
        const firefox = await LaunchFirefox(prefs);
        try {
            for (const [state, Do] of kStates) {
                const page = await firefox.newPage();
                await page.setViewport(viewport);
                await page.goto(pageUrl);
                await page.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
                await Do(page, selector => page.click(selector));
                assert.deepEqual(await AxeViolations(page), [], `${condition}, ${state}`);
                await page.close();
            }
        } finally {
            await firefox.close();
        }
    }
});
