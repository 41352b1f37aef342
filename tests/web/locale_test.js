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
