'use strict';
// The page in the browser's history: Back closes the help window; the
// entries and results survive Back, Forward and reload, as a browser keeps
// a form's fields; 退出 and 重新启动 start from the initial values; the
// address after 计算 is a link that reproduces the calculation.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { Launch, WaitReady, Results, Rendered, ExampleResults, OpenDialog, ExpectNoPageErrors, pageUrl } = require('./page.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

const kEntries = ['RadioButton_yuan', 'RadioButton_fang', 'CheckBox_L', 'ComboBox_D', 'ComboBox_L', 'ComboBox_W',
    'Edit_InG', 'Edit_InL'];
const Entries = page => page.evaluate(ids => ids.map(id => {
    const e = document.getElementById(id);
    return e.type === 'text' ? e.value : e.checked;
}), kEntries);
const kInitialEntries = [false, true, false, '500', '200', '200', '', ''];

// Opens the page after another, so that Back has somewhere to go.
async function OpenWithHistory() {
    const page = await (await browser.newContext()).newPage();
    page.errors = [];
    page.on('pageerror', error => page.errors.push(error.message));
    await page.goto('about:blank');
    await page.goto(pageUrl);
    await WaitReady(page);
    return page;
}

test('Back closes the help window and stays on the page; Forward opens it again; 退出 in it goes back too', async () => {
    const page = await OpenWithHistory();
    await page.fill('#Edit_InG', '1000');
    await page.click('#Button_H_cal');
    const results = await Results(page);
    await page.click('#Button_H_help');
    await page.goBack();
    assert.equal(page.url().split('#')[0], pageUrl);  // after 计算 it carries the entries
    assert.equal(await OpenDialog(page), null);
    assert.deepEqual(await Results(page), results);
    await page.goForward();
    assert.equal((await OpenDialog(page)).id, 'Form_help1');
    // A reload keeps it open, and closing it gives the focus back to 帮助.
    await page.reload();
    await WaitReady(page);
    assert.equal((await OpenDialog(page)).id, 'Form_help1');
    await page.click('#Button1');
    assert.equal(await OpenDialog(page), null);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Button_H_help');
    // 退出 goes back from the help window's entry itself; a Back before that
    // has ended would be taken into the same traversal.
    await page.waitForFunction(() => !(history.state && history.state.help));
    await page.goBack();  // the help window's entry is gone: Back leaves the page
    assert.equal(page.url(), 'about:blank');
    await ExpectNoPageErrors(page);
});

test('the entries and results survive reload, Back and Forward, typed but not calculated too', async () => {
    const page = await OpenWithHistory();
    await page.check('#RadioButton_yuan');
    await page.check('#CheckBox_L');
    await page.fill('#ComboBox_D', '630');
    await page.fill('#Edit_InL', '20');
    await page.fill('#Edit_InG', '5000');
    await page.click('#Button_H_cal');
    const results = await Results(page);
    assert.deepEqual(results, Rendered(['4.47', '5000.00', '0.33', '0.03', '6.69', '0.68', '630.00', '', '']));
    await page.click('#ComboBox_W + .drop');
    await page.click('#ComboBox_W_item3');  // 250, from the list
    await page.fill('#Edit_InG', '6000');   // typed, not calculated
    const entries = [true, false, true, '630', '200', '250', '6000', '20'];
    assert.deepEqual(await Entries(page), entries);
    // Kept at once, or a moment after the last change that was: a reload
    // comes later than that.
    await page.waitForFunction(() => history.state && history.state.window.Edit_InG === '6000');
    for (const [what, go] of [['reload', () => page.reload()],
        ['Back and Forward', async () => { await page.goBack(); await page.goForward(); }]]) {
        await go();
        await WaitReady(page);
        assert.deepEqual(await Entries(page), entries, what);
        assert.deepEqual(await Results(page), results, what);
    }
    // 出界 is kept as shown.
    await page.fill('#ComboBox_D', '100');
    await page.fill('#Edit_InG', '0.01');
    await page.click('#Button_H_cal');
    await page.reload();
    await WaitReady(page);
    assert.equal(await page.textContent('#Label9'), '出界');
    await ExpectNoPageErrors(page);
});

// The history entry is rewritten a moment after a change: a reload just
// after typing or 计算 finds the entries and results as they were left, and
// the address the calculation's link.
test('a reload just after typing or 计算 keeps what was typed and shown', async () => {
    const page = await OpenWithHistory();
    await page.fill('#Edit_InG', '5000');
    await page.click('#Button_H_cal');
    const results = await Results(page);
    await page.check('#CheckBox_L');
    await page.focus('#Edit_InL');
    await page.keyboard.type('20');  // the second key within 100 ms of the first
    await page.reload();
    await WaitReady(page);
    assert.deepEqual(await Entries(page), [false, true, true, '500', '200', '200', '5000', '20']);
    assert.deepEqual(await Results(page), results);
    await page.waitForFunction(() => location.hash.includes('Edit_InG=5000'));
    // Reloaded at once, again: what the reload found is kept too.
    await page.reload();
    await WaitReady(page);
    assert.deepEqual(await Entries(page), [false, true, true, '500', '200', '200', '5000', '20']);
    assert.deepEqual(await Results(page), results);
    await ExpectNoPageErrors(page);
});

test('退出 and 重新启动 start from the initial values, and so does a reload after them', async () => {
    const page = await OpenWithHistory();
    await page.fill('#Edit_InG', '1000');
    await page.click('#Button_H_cal');
    await page.click('#Button_H_quit');
    await page.click('#Restart');
    assert.deepEqual(await Entries(page), kInitialEntries);
    assert.deepEqual(await Results(page), Array(9).fill(''));
    await page.reload();
    await WaitReady(page);
    assert.deepEqual(await Entries(page), kInitialEntries);
    assert.deepEqual(await Results(page), Array(9).fill(''));
    await ExpectNoPageErrors(page);
});

test('after 计算 the address carries the entries, with no new history entry; opening it calculates them', async () => {
    const page = await OpenWithHistory();
    const entries = await page.evaluate(() => history.length);
    await page.check('#RadioButton_yuan');
    await page.check('#CheckBox_L');
    await page.fill('#Edit_InL', '20');
    await page.fill('#Edit_InG', '5000');
    await page.click('#Button_H_cal');
    const results = await Results(page);
    assert.deepEqual(results, ExampleResults('round_500_5000_20m'));
    await page.waitForFunction(() => location.hash.includes('Edit_InG=5000'));  // just after, at the latest
    const link = page.url();
    assert.deepEqual(Object.fromEntries(new URLSearchParams(new URL(link).hash.slice(1))),
        { RadioButton_yuan: '1', RadioButton_fang: '0', CheckBox_L: '1', ComboBox_D: '500', ComboBox_L: '200',
            ComboBox_W: '200', Edit_InG: '5000', Edit_InL: '20' });
    assert.equal(await page.evaluate(() => history.length), entries);
    const shared = await (await browser.newContext()).newPage();
    await shared.goto(link);
    await WaitReady(shared);
    assert.deepEqual(await Entries(shared), [true, false, true, '500', '200', '200', '5000', '20']);
    assert.deepEqual(await Results(shared), results);
    await shared.context().close();
    // A link opened in the same tab changes only the fragment: it is
    // calculated too, over the help window or a box left open, the entries
    // it does not name at their initial values, as in a new tab.
    const SameTab = async (fragment, entries) => {
        await page.evaluate(address => { location.href = address; }, `${pageUrl}#${fragment}`);
        await page.waitForFunction(flow => document.getElementById('Edit_InG').value === flow, entries[6]);
        assert.equal(await OpenDialog(page), null);
        assert.deepEqual(await Entries(page), entries);
    };
    await page.click('#Button_H_help');
    await SameTab('RadioButton_yuan=0&RadioButton_fang=1&Edit_InG=1000', [false, true, false, '500', '200', '200', '1000', '']);
    assert.deepEqual(await Results(page), ExampleResults('rect_200x200_1000'));
    await page.fill('#Edit_InG', 'x');
    await page.click('#Button_H_cal');
    assert.equal((await OpenDialog(page)).id, 'StopMessageBox');
    await SameTab('RadioButton_yuan=1&RadioButton_fang=0&CheckBox_L=1&Edit_InL=20&Edit_InG=5000',
        [true, false, true, '500', '200', '200', '5000', '20']);
    assert.deepEqual(await Results(page), results);
    // 退出 forgets the link's entries too: a reload after it starts afresh.
    await page.click('#Button_H_quit');
    await page.reload();
    await WaitReady(page);
    assert.deepEqual(await Entries(page), kInitialEntries);
    await ExpectNoPageErrors(page);
});

// What a link gives in a new tab: its entries and results.
async function InNewTab(fragment) {
    const page = await (await browser.newContext()).newPage();
    await page.goto(`${pageUrl}#${fragment}`);
    await WaitReady(page);
    const seen = [await Entries(page), await Results(page), await page.evaluate(() => document.activeElement.id)];
    await page.context().close();
    return seen;
}

test('a link gives in this tab what it gives in a new one; Back to its entry shows what was seen then', async () => {
    const page = await OpenWithHistory();
    await page.goto(`${pageUrl}#RadioButton_yuan=1&ComboBox_D=500&CheckBox_L=1&Edit_InL=20&Edit_InG=5000`);
    await page.waitForFunction(() => document.getElementById('Edit_V').value.trim() !== '');
    const Open = async fragment => {
        await page.evaluate(address => { location.href = address; }, `${pageUrl}#${fragment}`);
        await page.waitForFunction(() => location.hash !== '' && history.state !== null);  // calculated and kept
    };
    await Open('Edit_InG=1000');
    const [entries, results] = await InNewTab('Edit_InG=1000');
    assert.deepEqual([await Entries(page), await Results(page)], [entries, results]);
    // A link whose calculation is a box, then another: Back shows the
    // window as the box left it, with no box over the later results.
    await Open('Edit_InG=x');
    assert.equal((await OpenDialog(page)).id, 'StopMessageBox');
    await page.keyboard.press('Enter');
    await Open('RadioButton_yuan=1&Edit_InG=5000');
    await page.goBack();
    await page.waitForFunction(() => document.getElementById('Edit_InG').value === 'x');
    assert.equal(await OpenDialog(page), null);
    assert.deepEqual(await Results(page), results);
    await ExpectNoPageErrors(page);
});

test('a link or reload with 圆形管 checked starts the focus on it; a link checks exactly one shape', async () => {
    const [, , focused] = await InNewTab('RadioButton_yuan=1&Edit_InG=5000');
    assert.equal(focused, 'RadioButton_yuan');
    const page = await OpenWithHistory();
    await page.check('#RadioButton_yuan');
    await page.reload();
    await WaitReady(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'RadioButton_yuan');
    for (const fragment of ['RadioButton_yuan=0&RadioButton_fang=0&Edit_InG=5000', 'RadioButton_fang=0&Edit_InG=5000']) {
        const [entries] = await InNewTab(fragment);
        assert.deepEqual(entries.slice(0, 2), [false, true], fragment);  // the initial shape
    }
});
