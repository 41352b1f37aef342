'use strict';
// What the page prints, at the desktop size and on a phone: a record of the
// calculation, the caption, entries and results in ink that shows on
// paper, with no buttons, and with no dialog even while one is open.
const assert = require('node:assert/strict');
const path = require('node:path');
const { test, before, after } = require('node:test');
const { Launch, Open, Results, Enter, Example, Contrast, design, kDesktopViewport, kPhoneViewport, artifacts } = require('./page.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

const kRect200 = Example('rect_200x200_1000');  // the worked example printed
const kPaper = 'rgb(255, 255, 255)';  // a print leaves out backgrounds
const kTextContrast = 4.5;             // WCAG AA for text

for (const [name, viewport] of [['desktop', kDesktopViewport], ['phone', kPhoneViewport]]) {
    test(`a print at the ${name} size, with the help window open: the window's record, no buttons, no dialog`, async () => {
        const page = await Open(browser, { viewport });
        await Enter(page, kRect200.entries);
        await page.click('#Button_H_cal');
        await page.click('#Button_H_help');
        await page.emulateMedia({ media: 'print' });
        await page.screenshot({ path: path.join(artifacts, `print_${name}.png`), fullPage: true });
        const shown = await page.evaluate(names => {
            const seen = e => e.checkVisibility();
            return {
                fields: names.map(n => seen(document.getElementById(n))),
                buttons: [...document.querySelectorAll('button')].filter(seen).map(b => b.id || b.textContent),
                dialogs: [...document.querySelectorAll('dialog')].filter(seen).map(d => d.id),
                caption: getComputedStyle(document.getElementById('Form_Duct_caption')).color,
            };
        }, [...design.resultControls, 'ComboBox_L', 'ComboBox_W', 'Edit_InG', 'Form_Duct_caption']);
        assert.deepEqual(shown.fields, shown.fields.map(() => true), 'entries and results printed');
        assert.deepEqual(shown.buttons, []);
        assert.deepEqual(shown.dialogs, []);
        const contrast = Contrast(shown.caption, kPaper);
        assert.ok(contrast >= kTextContrast, `the caption ${shown.caption} on paper: ${contrast.toFixed(2)}:1`);
        assert.equal((await Results(page))[0], kRect200.outcome.results[0]);
    });
}
