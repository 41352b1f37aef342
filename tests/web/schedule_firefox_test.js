'use strict';
// The schedule view in Debian's Firefox ESR, driven by puppeteer-core
// through WebDriver BiDi, as firefox_test.js drives it: the view by its
// link, a row typed and computed as the main window computes it, the keys,
// a spreadsheet's block pasted, a copy out, the schedule kept across a
// reload, a shared link opened, and the cards at 320 px.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const puppeteer = require('puppeteer-core');
const { pageUrl, Example, design } = require('./page.js');

const kEntries = design.schedule.columns.filter(c => c.input).map(c => c.key);
const kResults = design.schedule.columns.filter(c => !c.input).map(c => c.key);
const Col = key => kEntries.indexOf(key);

let browser;
before(async () => {
    browser = await puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi', headless: true,
        executablePath: process.env.DUCT_FIREFOX || '/usr/bin/firefox-esr' });
});
after(() => browser.close());

async function Open(url, viewport = { width: 1024, height: 768 }) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    page.errors = [];
    page.on('pageerror', error => page.errors.push(error.message));
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
    return page;
}
const Cell = (r, key) => `#ScheduleTable tbody tr:nth-child(${r + 1}) input[data-col="${Col(key)}"]`;
const Rows = page => page.evaluate(() => [...document.querySelectorAll('#ScheduleTable tbody tr')].map(tr => ({
    entries: [...tr.querySelectorAll('input')].map(i => i.value),
    results: [...tr.querySelectorAll('td.result')].map(td => td.textContent),
})));
// A key with Control held, as puppeteer presses it.
async function Control(page, key) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
}
const Focused = page => page.evaluate(() => {
    const e = document.activeElement;
    return e.dataset.col === undefined ? e.id : [e.closest('tr').sectionRowIndex, Number(e.dataset.col)];
});
// A spreadsheet's text put on the real clipboard by a real copy (Control+C
// in a text area of the test's own), then pasted by Control+V into `cell`.
async function Paste(page, text, cell) {
    await page.evaluate(t => {
        const area = document.createElement('textarea');
        area.id = 'TestClipboard';
        area.value = t;
        document.body.append(area);
        area.focus();
        area.select();
    }, text);
    await Control(page, 'c');
    await page.evaluate(() => document.getElementById('TestClipboard').remove());
    await page.focus(cell);
    await Control(page, 'v');
}

test('Firefox: the view, a row computed as the main window, the keys, a paste, a reload and a link', async () => {
    const page = await Open(pageUrl);
    await page.click('#ScheduleLink');
    assert.match(page.url(), /#schedule$/);
    const example = Example('round_500_5000_20m');
    await page.focus(Cell(0, 'id'));
    for (const [key, text] of [['id', 'A'], ['joins', ''], ['shape', '圆形'], ['diameter', example.entries.ComboBox_D],
        ['side_length', ''], ['side_width', ''], ['flow', example.entries.Edit_InG], ['length', example.entries.Edit_InL]]) {
        assert.deepEqual(await Focused(page), [0, Col(key)]);
        await page.keyboard.type(text);
        await page.keyboard.press('Tab');
    }
    let [row] = await Rows(page);
    const velocity = example.outcome.results[design.resultControls.indexOf('Edit_V')].trim();
    assert.equal(row.results[kResults.indexOf('velocity')], velocity);
    await page.keyboard.press('ArrowUp');  // no row above: stays
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.deepEqual(await Focused(page), [0, Col('length')]);
    await Paste(page, 'B\tA\t矩形\t\t630\t400\t8000\r\nC\tA\t圆形\t400\t\t\t2000\r\n', Cell(0, 'id'));
    assert.equal((await Rows(page)).length, 2);
    await Control(page, 'z');
    assert.equal((await Rows(page))[0].entries[0], 'A');
    await Control(page, 'y');
    [row] = await Rows(page);
    assert.equal(row.entries[Col('side_length')], '630');
    await new Promise(resolve => setTimeout(resolve, 500));
    const before = await Rows(page);
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
    assert.deepEqual(await Rows(page), before, 'reload');
    // The link is packed after the click, then written to the clipboard,
    // which the click's user activation still allows.
    await page.click('#ScheduleCopyLink');
    await page.waitForFunction(() => document.getElementById('ScheduleStatus').textContent.includes('个字符'));
    assert.match(await page.$eval('#ScheduleStatus', e => e.textContent), /已复制到剪贴板/);
    const link = page.url();
    assert.match(link, /#schedule=/);
    const Taken = page => page.waitForFunction(() =>
        ['ScheduleStatus', 'ScheduleAlert'].some(id => document.getElementById(id).textContent));
    await page.click('#ScheduleNew');  // what this profile keeps no longer the link's schedule
    await new Promise(resolve => setTimeout(resolve, 500));
    const other = await Open(link);
    await Taken(other);
    assert.deepEqual(await Rows(other), before, 'link');
    // Cut short, as a mail program may: said, and nothing opened.
    const cut = await Open(link.slice(0, link.length - 10));
    await Taken(cut);
    assert.match(await cut.$eval('#ScheduleAlert', e => e.textContent), /链接不完整/);
    assert.deepEqual(await Rows(cut), await Rows(other), 'the schedule kept');
    assert.deepEqual([...page.errors, ...other.errors, ...cut.errors], []);
    await page.close();
    await other.close();
    await cut.close();
});

test('Firefox: Enter on the last row keeps the cell and adds a row; Esc cancels only the typing since; a copy carries results', async () => {
    const page = await Open(pageUrl + '#schedule');
    await page.click('#ScheduleNew');  // the schedule the test before kept: an empty one
    await page.focus(Cell(0, 'id'));
    await page.keyboard.type('X');
    await page.keyboard.press('Enter');
    assert.deepEqual(await Focused(page), [1, 0]);
    await page.keyboard.type('Y');
    await page.keyboard.press('Escape');
    assert.deepEqual((await Rows(page)).map(r => r.entries[0]), ['X', '']);
    // From 备注 on into the results, and a copy of both, as the page's own copy event gives it.
    await Paste(page, 'A\t\t圆形\t500\t\t\t5000\t20\r\n', Cell(0, 'id'));
    await page.focus(Cell(0, 'note'));
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(await Focused(page), [0, kEntries.length]);
    await page.keyboard.down('Shift');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.up('Shift');
    await page.evaluate(() => document.addEventListener('copy', event => {
        setTimeout(() => { document.body.dataset.copied = event.clipboardData.getData('text/plain'); });
    }));
    await Control(page, 'c');
    await page.waitForFunction(() => document.body.dataset.copied !== undefined);
    const [row] = await Rows(page);
    assert.ok(row.results[0]);
    assert.equal(await page.evaluate(() => document.body.dataset.copied), `\t${row.results[0]}\r\n`);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('Firefox at 320 px: each segment a card, finger-sized entries, no sideways scroll', async () => {
    const page = await Open(pageUrl + '#schedule', { width: 320, height: 568 });
    const layout = await page.evaluate(() => {
        const inputs = [...document.querySelectorAll('#ScheduleTable tbody tr:first-child input')];
        return { scroll: document.documentElement.scrollWidth - innerWidth,
            heights: inputs.map(i => i.getBoundingClientRect().height) };
    });
    assert.ok(layout.scroll <= 0, `scrolls sideways by ${layout.scroll}`);
    assert.ok(layout.heights.every(h => h >= 44), `${layout.heights}`);
    await page.close();
});
