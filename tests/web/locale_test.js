'use strict';
// The decimal separator comes from the browser's language, for the entries
// and the results alike; a language whose separator the number texts cannot
// use gets a full stop, as on the desktop.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { Launch, Open, Results, ExampleResults, OpenDialog, ExpectNoPageErrors } = require('./page.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

const kLocales = [
    { locale: 'zh-CN', separator: '.' },
    { locale: 'de-DE', separator: ',' },
    { locale: 'fr-FR', separator: ',' },
    { locale: 'ar-EG', separator: '.' },  // its separator is U+066B
];

for (const { locale, separator } of kLocales) {
    test(`${locale}: the separator is '${separator}' in and out`, async () => {
        const page = await Open(browser, { locale });
        const other = separator === '.' ? ',' : '.';
        await page.fill('#ComboBox_L', `2${separator}0e2`);
        await page.fill('#Edit_InG', `1000${separator}0`);
        await page.click('#Button_H_cal');
        assert.deepEqual(await Results(page), ExampleResults('rect_200x200_1000', separator));
        await page.fill('#Edit_InG', `1000${other}0`);
        await page.click('#Button_H_cal');
        assert.equal((await OpenDialog(page)).text, `'1000${other}0' is not a valid floating point value.`);
        await ExpectNoPageErrors(page);
    });
}

// A link carries its numbers in one form and shows them in the reader's:
// made under one language, it gives the same calculation under another.
test('a link made under one language gives the same calculation under another', async () => {
    const kFlow = { '.': '1500.5', ',': '1500,5' };
    for (const [from, to] of [['zh-CN', 'de-DE'], ['de-DE', 'zh-CN'], ['de-DE', 'fr-FR']]) {
        const [writer, reader] = [from, to].map(locale => kLocales.find(l => l.locale === locale));
        const page = await Open(browser, { locale: from });
        await page.fill('#Edit_InG', kFlow[writer.separator]);
        await page.click('#Button_H_cal');
        const results = await Results(page);
        await page.waitForFunction(() => location.hash.includes('Edit_InG='));
        const link = page.url();
        await page.context().close();
        const shared = await Open(browser, { locale: to, url: link });
        await shared.waitForFunction(id => document.getElementById(id).value !== '', 'Edit_V');
        assert.equal(await OpenDialog(shared), null, `${from} -> ${to}`);
        assert.equal(await shared.inputValue('#Edit_InG'), kFlow[reader.separator], `${from} -> ${to}`);
        assert.deepEqual(await Results(shared), results.map(text => text.replace(writer.separator, reader.separator)),
            `${from} -> ${to}`);
        // And opened in the same tab.
        await shared.evaluate(() => { document.getElementById('Edit_InG').value = ''; });
        await shared.evaluate(address => { location.href = address; }, link.replace('#', '#ComboBox_L=200&'));
        await shared.waitForFunction(flow => document.getElementById('Edit_InG').value === flow, kFlow[reader.separator]);
        await ExpectNoPageErrors(shared);
        await shared.context().close();
    }
});
