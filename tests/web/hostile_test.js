'use strict';
// Text from users is data: markup, quotes, control characters and a
// 100,000-character entry are kept and named whole, shown as text, and
// nothing a user types, nor text injected into the page, can run or load.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { Launch, Open, OpenDialog, ExpectNoPageErrors, pageUrl } = require('./page.js');
const { Element } = require('../../web/markup.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

// The error box names a text as it is; one that leaves a direction override
// open has it closed after it (U+202C), so that the message reads as written.
const kClosing = { '1000 😀 \u202emirrored': '\u202c' };
const Named = text => `'${text}${kClosing[text] || ''}' is not a valid floating point value.`;

// Compares texts that may be 100,000 characters long, reporting them short.
function SameText(actual, expected, what) {
    const short = t => (t.length > 80 ? `${t.slice(0, 40)}…${t.slice(-30)} (${t.length} characters)` : t);
    assert.ok(actual === expected, `${what}: ${JSON.stringify(short(actual))} is not ${JSON.stringify(short(expected))}`);
}

const kPastes = [
    '<img src=x onerror="window.ran=1"><script>window.ran=2</script>',
    '<b>1000</b>',
    '"\'\\ &amp; &lt; ${1+1} </dialog></p>',
    'javascript:window.ran=3',
    '1000\u0000',
    '\t1000',
    '１０００',                     // full-width digits
    '1000 😀 \u202emirrored',
    'x'.repeat(100000),
];

test('pasted texts in every entry are kept whole and named literally in the error box', async () => {
    const page = await Open(browser);
    const alerts = [];
    page.on('dialog', dialog => { alerts.push(dialog.message()); dialog.dismiss(); });
    const ownScripts = await page.evaluate(() => document.scripts.length);
    // Each entry in the order the calculation reads it; the ones before it good.
    for (const text of kPastes) {
        for (const entry of ['ComboBox_L', 'ComboBox_W', 'Edit_InG']) {
            for (const id of ['ComboBox_L', 'ComboBox_W'])
                await page.fill('#' + id, '200');
            await page.fill('#Edit_InG', '1000');
            await page.fill('#' + entry, '');
            await page.focus('#' + entry);
            await page.keyboard.insertText(text);  // as a paste arrives
            SameText(await page.inputValue('#' + entry), text, entry);
            await page.click('#Button_H_cal');
            const dialog = await OpenDialog(page);
            SameText(dialog.text, Named(text), entry);
            await page.click('#StopMessageBox_OK');
        }
    }
    // The segment's text, read last.
    await page.fill('#Edit_InG', '1000');
    await page.check('#CheckBox_L');
    await page.fill('#Edit_InL', kPastes[0]);
    await page.click('#Button_H_cal');
    assert.equal((await OpenDialog(page)).text, Named(kPastes[0]));
    await page.click('#StopMessageBox_OK');

    assert.deepEqual(alerts, []);
    assert.deepEqual(await page.evaluate(() => [window.ran, document.querySelectorAll('img, b').length, document.scripts.length]),
        [undefined, 0, ownScripts]);
    await ExpectNoPageErrors(page);
});

// The markup the page's build writes from the description (web/markup.js)
// gives back each text as it is, in an element and in an attribute, when a
// browser reads it: none runs or becomes an element. (The HTML parser
// drops a NUL, which no description text holds.)
test('the build\'s markup gives back hostile texts as they are, as text', async () => {
    const texts = [...kPastes.filter(text => !text.includes('\u0000')), '\nafter a line end'];
    const markup = texts.map((text, i) => Element('div', { id: `t${i}`, title: text }, Element('p', { text }),
        Element('textarea', { text })).html).join('');
    const page = await (await browser.newContext()).newPage();
    page.errors = [];
    page.on('pageerror', error => page.errors.push(error.message));
    await page.setContent(`<!DOCTYPE html><body>${markup}</body>`);
    const read = await page.evaluate(count => [...Array(count).keys()].map(i => {
        const e = document.getElementById(`t${i}`);
        return [e.title, e.querySelector('p').textContent, e.querySelector('textarea').value, e.children.length];
    }), texts.length);
    read.forEach(([title, text, value, children], i) => {
        for (const [what, got] of [['title', title], ['text', text], ['textarea', value]])
            SameText(got, texts[i], `${what} of ${JSON.stringify(texts[i].slice(0, 20))}`);
        assert.equal(children, 2, texts[i].slice(0, 20));
    });
    assert.deepEqual(await page.evaluate(() => [window.ran, document.querySelectorAll('img, b, script').length]),
        [undefined, 0]);
    await ExpectNoPageErrors(page);
    await page.context().close();
});

test('the page\'s policy stops injected script, loads and sends', async () => {
    const page = await Open(browser);
    // Chromium reports a load the policy refuses as a request that failed.
    const sent = [];
    const refused = [];
    page.on('requestfinished', request => sent.push(request.url()));
    page.on('response', response => sent.push(response.url()));
    page.on('requestfailed', request => refused.push([request.url(), request.failure().errorText]));
    const outcome = await page.evaluate(async () => {
        const script = document.createElement('script');
        script.textContent = 'window.injected = true';
        document.body.append(script);
        const image = document.createElement('img');
        image.src = 'https://example.com/x.png';
        document.body.append(image);
        const style = document.createElement('style');
        style.textContent = 'body { background: url(https://example.com/y.png) }';
        document.head.append(style);
        let fetched = 'sent';
        try {
            await fetch('https://example.com/z');
        } catch (error) {
            fetched = 'refused';
        }
        await new Promise(resolve => setTimeout(resolve, 200));
        return { injected: window.injected === true, fetched,
            styled: getComputedStyle(document.body).backgroundImage };
    });
    assert.deepEqual(outcome, { injected: false, fetched: 'refused', styled: 'none' });
    assert.deepEqual(sent, []);
    assert.deepEqual(refused, [['https://example.com/x.png', 'csp']]);
});

// A shared link's entries are texts as typed: each hostile text as the flow
// gives the error box that names it, and nothing runs.
test('a link with a hostile text gives what typing it gives: the error box naming it', async () => {
    for (const text of kPastes) {
        const link = `${pageUrl}#${new URLSearchParams({ Edit_InG: text })}`;
        const page = await Open(browser, { url: link });
        const alerts = [];
        page.on('dialog', dialog => { alerts.push(dialog.message()); dialog.dismiss(); });
        const shown = await OpenDialog(page);
        assert.deepEqual([shown.id, shown.caption], ['StopMessageBox', 'Ductcalc'], text.slice(0, 40));
        SameText(shown.text, Named(text), 'the link\'s flow');
        SameText(await page.inputValue('#Edit_InG'), text, 'the flow field');
        assert.deepEqual([alerts, await page.evaluate(() => window.ran)], [[], undefined]);
        await ExpectNoPageErrors(page);
        await page.context().close();
    }
});
