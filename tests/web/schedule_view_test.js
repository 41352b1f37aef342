'use strict';
// The schedule view (web/schedule_view.js) in Chromium: reached by its link
// and back, every row computed by the core, the spreadsheet's keys, a real
// paste of a spreadsheet's text and a copy out, CSV open and save, the
// schedule kept across reload, Back and a new visit, a link that gives the
// schedule back, hostile links and files, and the cards of a phone.
// Each figure is the core's: a row's is compared with the main window's
// for the same entries (the worked examples), never restated.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const http = require('node:http');
const { test, before, after } = require('node:test');
const { Launch, Open, WaitReady, Enter, Results, Example, ExpectNoPageErrors, Pixels, Contrast, design, kMain, kPhoneViewport, pageUrl, artifacts } =
    require('./page.js');

const kColumns = design.schedule.columns;
const kEntries = kColumns.filter(c => c.input).map(c => c.key);
const kResults = kColumns.filter(c => !c.input).map(c => c.key);
const Col = key => kEntries.indexOf(key);
const kRound = Example('round_500_5000_20m').entries;
const kRect = Example('rect_200x200_1000_10m').entries;

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

async function OpenSchedule(options = {}) {
    const page = await Open(browser, options);
    await page.click('#ScheduleLink');
    return page;
}
const Cell = (page, r, key) => page.locator(`#ScheduleTable tbody tr:nth-child(${r + 1}) input[data-col="${Col(key)}"]`);
// Every row's entries and results, as texts.
const Rows = page => page.evaluate(() => [...document.querySelectorAll('#ScheduleTable tbody tr')].map(tr => ({
    entries: [...tr.querySelectorAll('input')].map(i => i.value),
    results: [...tr.querySelectorAll('td.result')].map(td => td.textContent),
    critical: tr.classList.contains('critical'), failed: tr.classList.contains('failed'),
})));
const Result = (row, key) => row.results[kResults.indexOf(key)];
// The main window's result of `control` for an example, without its blanks.
const MainResult = (example, control) =>
    Example(example).outcome.results[design.resultControls.indexOf(control)].trim();
// A row's entries for the main window's example entries, by column key.
function RowOf(id, joins, entries) {
    const row = Object.fromEntries(kEntries.map(k => [k, '']));
    Object.assign(row, {id, joins, shape: entries.RadioButton_yuan ? '圆形' : '矩形', diameter: entries.ComboBox_D,
        side_length: entries.ComboBox_L, side_width: entries.ComboBox_W, flow: entries.Edit_InG,
        length: entries.Edit_InL});
    return kEntries.map(k => row[k]);
}
const Tsv = rows => rows.map(r => r.join('\t')).join('\r\n') + '\r\n';
const Focused = page => page.evaluate(() => {
    const e = document.activeElement;
    return e.dataset.col === undefined ? e.id : [e.closest('tr').sectionRowIndex, Number(e.dataset.col)];
});

// 复制链接 pressed, and the link once made: the status or the alert says
// it (the link is packed after the click).
async function CopyLink(page) {
    const Said = () => page.evaluate(() => ['ScheduleStatus', 'ScheduleAlert'].map(id => document.getElementById(id).textContent));
    const before = await Said();
    await page.click('#ScheduleCopyLink');
    await page.waitForFunction(was => ['ScheduleStatus', 'ScheduleAlert']
        .some((id, i) => document.getElementById(id).textContent !== was[i]), before);
    return page.url();
}
// A schedule link opened, in a new tab (`browser`) or in this one (a page),
// once the view has taken it (a link is unpacked after the page is ready):
// it says so, in its status or its alert.
async function OpenLink(where, url, options = {}) {
    let page = where;
    if (where === browser) {
        page = await Open(browser, { url, ...options });
    } else {
        await page.evaluate(() => ['ScheduleStatus', 'ScheduleAlert'].forEach(id => { document.getElementById(id).textContent = ''; }));
        await page.goto(url);
    }
    await page.waitForFunction(() => ['ScheduleStatus', 'ScheduleAlert'].some(id => document.getElementById(id).textContent));
    return page;
}

test('the link outside the main window opens the view at its own address; its link and Back return; the main window is kept', async () => {
    const page = await Open(browser);
    await Enter(page, kRound);
    await page.click('#Button_H_cal');
    const results = await Results(page);
    await page.click('#ScheduleLink');
    assert.match(page.url(), /#schedule$/);
    assert.equal(await page.isVisible(`#${kMain.name}`), false);
    assert.equal(await page.isVisible('#ScheduleTable'), true);
    // Its link back and its buttons with the description's captions, the commands the desktop's menus name too.
    const texts = design.schedule.texts;
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#ScheduleBack, #ScheduleView button')]
        .map(e => e.textContent)), [texts.back, texts.insert, texts.remove, texts.undo, texts.redo, texts.fresh,
        texts.open, texts.save, texts.link, texts.print]);
    await page.click('#ScheduleBack');
    await page.waitForSelector(`#${kMain.name}`, { state: 'visible' });
    assert.deepEqual(await Results(page), results);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'ScheduleLink');
    await page.goForward();
    await page.waitForSelector('#ScheduleTable', { state: 'visible' });
    assert.equal(await page.isVisible(`#${kMain.name}`), false);
    await page.goBack();
    await page.waitForSelector(`#${kMain.name}`, { state: 'visible' });
    assert.equal(await page.isVisible('#ScheduleView'), false);
    assert.deepEqual(await Results(page), results);
    await ExpectNoPageErrors(page);
});

test('a row typed is computed as the main window computes it; the most unfavourable run is marked and said', async () => {
    const page = await OpenSchedule();
    const typed = RowOf('A', '', kRound);
    for (const [c, text] of typed.entries())
        if (text)
            await Cell(page, 0, kEntries[c]).fill(text);
    let [row] = await Rows(page);
    assert.equal(Result(row, 'velocity'), MainResult('round_500_5000_20m', 'Edit_V'));
    assert.equal(Result(row, 'specific_friction'), MainResult('round_500_5000_20m', 'Edit_Z1'));
    assert.equal(Result(row, 'friction_loss'), MainResult('round_500_5000_20m', 'Edit_ZZ1'));
    assert.equal(Result(row, 'critical'), design.schedule.criticalMark);
    assert.ok(row.critical);
    assert.match(await page.textContent('#ScheduleSummary'), new RegExp(`A → .*${Result(row, 'to_fan')} Pa`));
    // A bad entry: that row's message, and nothing typed changed.
    await Cell(page, 0, 'diameter').fill('abc');
    [row] = await Rows(page);
    assert.ok(row.failed);
    assert.match(Result(row, 'message'), /abc/);
    assert.equal(row.entries[Col('diameter')], 'abc');
    await ExpectNoPageErrors(page);
});

// The desktop's table: its columns as wide as the description says, whatever
// their texts (a result's change lays out its cell, not the whole table);
// the row number and 编号 kept at the left as the results scroll by; entries
// at least 24 px high (WCAG 2.5.8); a result cut short says it in full.
test('the table\'s columns are as wide as the description, whatever their texts; the row number and 编号 stay as the table scrolls; entries are 24 px targets', async () => {
    const page = await OpenSchedule({ viewport: { width: 1280, height: 800 } });
    const widths = () => page.evaluate(() => [...document.querySelectorAll('#ScheduleTable thead th')]
        .map(th => th.getBoundingClientRect().width));
    const empty = await widths();
    // A row's results and a long message.
    for (const [c, text] of RowOf('A', '', kRound).entries())
        if (text)
            await Cell(page, 0, kEntries[c]).fill(text);
    await Cell(page, 0, 'joins').fill('接至一个表中没有的编号');
    const [row] = await Rows(page);
    assert.ok(Result(row, 'velocity') && Result(row, 'message'), JSON.stringify(row));
    assert.deepEqual(await widths(), empty);
    // Each column's width in characters of the table's font, its caption's as the description gives it.
    const chars = await page.evaluate(() => {
        const zero = document.createElement('span');
        zero.textContent = '0'.repeat(100);
        document.querySelector('#ScheduleTable td.result').append(zero);
        const ch = zero.getBoundingClientRect().width / 100;
        zero.remove();
        return [...document.querySelectorAll('#ScheduleTable thead th')].slice(1).map(th => th.getBoundingClientRect().width / ch);
    });
    kColumns.forEach((c, i) => assert.ok(chars[i] >= c.width && chars[i] < c.width + 3, `${c.caption}: ${chars[i]} characters`));
    const cut = await page.evaluate(() => [...document.querySelectorAll('#ScheduleTable tbody td.result')]
        .filter(td => td.scrollWidth > td.clientWidth).map(td => [td.textContent, td.title]));
    cut.forEach(([text, title]) => assert.equal(title, text));

    const scroller = page.locator('.schedule-scroll');
    await scroller.evaluate(e => { e.scrollLeft = e.scrollWidth; });
    const stuck = await page.evaluate(() => {
        const box = document.querySelector('.schedule-scroll').getBoundingClientRect();
        const tr = document.querySelector('#ScheduleTable tbody tr');
        const [number, id] = [tr.cells[0], tr.cells[1]].map(c => c.getBoundingClientRect());
        return { scrolled: document.querySelector('.schedule-scroll').scrollLeft, left: box.left, number, id,
            // what is drawn where 编号 is: the cell itself, not a result scrolled under it
            top: document.elementFromPoint(id.left + id.width / 2, id.top + id.height / 2).closest('td') === tr.cells[1] };
    });
    assert.ok(stuck.scrolled > 0);
    assert.ok(Math.abs(stuck.number.left - stuck.left) <= 2, `the row number at ${stuck.number.left}, the scroll at ${stuck.left}`);
    assert.ok(Math.abs(stuck.id.left - stuck.number.right) <= 1, `编号 at ${stuck.id.left}`);
    assert.ok(stuck.top, '编号 is covered');

    const kTarget = 24;  // CSS pixels: WCAG 2.5.8's least target
    const heights = await page.evaluate(() => [...document.querySelectorAll('#ScheduleView input[type="text"]')]
        .map(i => i.getBoundingClientRect().height));
    assert.ok(heights.every(h => h >= kTarget), `${heights}`);
    await page.screenshot({ path: path.join(artifacts, 'schedule_scrolled_1280.png') });
    await ExpectNoPageErrors(page);
});

// Under forced colours both cells of a selection show their texts on the highlight.
test('under forced colours a Shift+arrow selection shows both cells\' texts', async () => {
    const page = await OpenSchedule({ viewport: { width: 1280, height: 800 }, forcedColors: 'active' });
    await Cell(page, 0, 'flow').focus();
    await page.evaluate(text => {
        const data = new DataTransfer();
        data.setData('text/plain', text);
        document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, '9170\r\n4960\r\n');
    await Cell(page, 0, 'flow').click();
    await page.keyboard.press('Shift+ArrowDown');
    assert.equal(await page.locator('#ScheduleTable td.selected').count(), 2);
    for (const r of [0, 1]) {
        // Across the middle of the text, its strokes cross its ground again and
        // again; a box of one colour over it, twice.
        const image = await Pixels(browser, await page.screenshot({ clip: await Cell(page, r, 'flow').boundingBox() }));
        let crossings = 0;
        for (let y = Math.floor(image.height / 3); y < image.height * 2 / 3; ++y) {
            let line = 0;
            for (let x = 1; x < image.width; ++x)
                line += image.at(x, y).join() !== image.at(x - 1, y).join() ? 1 : 0;
            crossings = Math.max(crossings, line);
        }
        const kDigitsCrossings = 8;  // four digits, each at least two strokes
        assert.ok(crossings >= kDigitsCrossings, `row ${r + 1}: ${crossings} changes of colour across its text`);
    }
    await ExpectNoPageErrors(page);
});

test('keys: arrows, Enter, Tab, Shift+Tab move; F2 edits; Esc gives back the text; Delete clears; rows inserted and removed; undo and redo', async () => {
    const page = await OpenSchedule();
    await page.click('#ScheduleInsert');
    await page.click('#ScheduleInsert');
    await Cell(page, 0, 'id').focus();
    await page.keyboard.type('A');
    await page.keyboard.press('Enter');
    assert.deepEqual(await Focused(page), [1, 0]);
    await page.keyboard.type('B');
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(await Focused(page), [1, 1]);
    await page.keyboard.type('A');
    await page.keyboard.press('ArrowUp');
    assert.deepEqual(await Focused(page), [0, 1]);
    await page.keyboard.press('ArrowLeft');
    assert.deepEqual(await Focused(page), [0, 0]);
    await page.keyboard.press('Tab');
    assert.deepEqual(await Focused(page), [0, 1]);
    await page.keyboard.press('Shift+Tab');
    assert.deepEqual(await Focused(page), [0, 0]);
    // F2: the arrows move the caret within the text, not to another cell.
    await page.keyboard.press('F2');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('x');
    assert.deepEqual(await Focused(page), [0, 0]);
    assert.equal(await Cell(page, 0, 'id').inputValue(), 'xA');
    await page.keyboard.press('Escape');
    assert.equal(await Cell(page, 0, 'id').inputValue(), 'A');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Shift+ArrowRight');
    await page.keyboard.press('Delete');
    assert.deepEqual((await Rows(page))[1].entries.slice(0, 2), ['', '']);
    await page.keyboard.press('Control+z');
    assert.deepEqual((await Rows(page))[1].entries.slice(0, 2), ['B', 'A']);
    await page.keyboard.press('Control+y');
    assert.deepEqual((await Rows(page))[1].entries.slice(0, 2), ['', '']);
    await page.click('#ScheduleUndo');
    await Cell(page, 1, 'id').focus();
    await page.click('#ScheduleInsert');
    assert.deepEqual((await Rows(page)).map(r => r.entries[0]), ['A', '', 'B', '']);
    await Cell(page, 0, 'id').focus();
    await page.click('#ScheduleRemove');
    assert.deepEqual((await Rows(page)).map(r => r.entries[0]), ['', 'B', '']);
    await page.click('#ScheduleUndo');
    assert.deepEqual((await Rows(page)).map(r => r.entries[0]), ['A', '', 'B', '']);
    await ExpectNoPageErrors(page);
});

// A text of the view's with its {1} filled, as the page fills it.
const Filled = (key, ...values) => design.schedule.texts[key].replace(/\{([1-9])\}/g, (_, n) => String(values[n - 1]));

test('Enter and ↓ on the last row keep the cell and add a row to go on in; Esc cancels only what was typed since the cell was entered', async () => {
    const page = await OpenSchedule();
    await Cell(page, 0, 'id').focus();
    await page.keyboard.type('A');
    await page.keyboard.press('Enter');
    assert.deepEqual(await Focused(page), [1, 0]);
    await page.keyboard.type('B');
    await page.keyboard.press('Escape');
    assert.deepEqual((await Rows(page)).map(r => r.entries[0]), ['A', '']);
    await page.keyboard.type('999');
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await Focused(page), [2, 0]);
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Escape');
    assert.deepEqual((await Rows(page)).map(r => r.entries[0]), ['A', '999', '']);
    // Each a step of its own: the row added, then the text typed.
    await page.keyboard.press('Control+z');
    assert.deepEqual((await Rows(page)).map(r => r.entries[0]), ['A', '999']);
    await page.keyboard.press('Control+z');
    assert.deepEqual((await Rows(page)).map(r => r.entries[0]), ['A', '']);
    // The first row's Shift+Enter stays and starts afresh: what is typed replaces the text.
    await Cell(page, 0, 'id').focus();
    await page.keyboard.press('F2');
    await page.keyboard.press('Shift+Enter');
    await page.keyboard.type('C');
    assert.equal(await Cell(page, 0, 'id').inputValue(), 'C');
    await ExpectNoPageErrors(page);
});

test('插入行 by Insert, Ctrl++ and Ctrl+=, 删除行 by Ctrl+-, said by their buttons; the same characters typed are text', async () => {
    const page = await OpenSchedule();
    await Cell(page, 0, 'id').fill('A');
    await Cell(page, 0, 'id').focus();
    const ids = async () => (await Rows(page)).map(r => r.entries[0]);
    await page.keyboard.press('Insert');
    assert.deepEqual(await ids(), ['', 'A']);
    assert.deepEqual(await Focused(page), [0, 0]);
    await page.keyboard.press('Control+=');
    await page.keyboard.press('Control+Shift+=');
    assert.deepEqual(await ids(), ['', '', '', 'A']);
    await page.keyboard.press('Control+-');
    await page.keyboard.press('Control+-');
    await page.keyboard.press('Control+-');
    assert.deepEqual(await ids(), ['A']);
    await Cell(page, 0, 'note').focus();
    await page.keyboard.type('+=-');
    assert.deepEqual(await ids(), ['A']);
    assert.equal(await Cell(page, 0, 'note').inputValue(), '+=-');
    const said = await page.evaluate(() => ['ScheduleInsert', 'ScheduleRemove'].map(id => {
        const b = document.getElementById(id);
        return [b.getAttribute('aria-keyshortcuts'), b.title];
    }));
    assert.deepEqual(said.map(([keys]) => keys.split(' ').map(k => k.split('+').pop())), [['Insert', 'Plus', '='], ['-']]);
    const texts = design.schedule.texts;
    assert.deepEqual(said.map(([, title]) => title), [`${texts.insert}（${texts.insertKeys}）`, `${texts.remove}（${texts.removeKeys}）`]);
    await ExpectNoPageErrors(page);
});

test('the selection goes on from 备注 into the results, read only; a block copies entries and results as tab-separated text', async () => {
    const page = await OpenSchedule({ permissions: ['clipboard-read', 'clipboard-write'] });
    await page.evaluate(text => navigator.clipboard.writeText(text), Tsv([RowOf('A', '', kRound), RowOf('B', 'A', kRect)]));
    await Cell(page, 0, 'id').focus();
    await page.keyboard.press('Control+v');
    await Cell(page, 0, 'note').fill('主');
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(await Focused(page), [0, kEntries.length]);
    assert.equal(await page.evaluate(() => document.activeElement.tabIndex), -1);
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Shift+ArrowRight');
    await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Shift+ArrowLeft');
    await page.keyboard.press('Shift+ArrowLeft');
    assert.deepEqual(await Focused(page), [1, kEntries.length - 1]);
    // Delete clears the entries of the block, and no result.
    await page.keyboard.press('Delete');
    const shown = await Rows(page);
    assert.deepEqual(shown.map(r => r.entries[Col('note')]), ['', '']);
    assert.equal(Result(shown[1], 'velocity'), MainResult('rect_200x200_1000_10m', 'Edit_V'));
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+c');
    const block = (await Rows(page)).map(r => [r.entries[Col('note')], r.results[0]]);  // from the anchor, the first result
    assert.equal(block[0][0], '主');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), Tsv(block));
    // A result alone; typing on it changes nothing.
    const before = await Rows(page);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.type('x');
    assert.deepEqual(await Rows(page), before);
    await page.keyboard.press('Control+c');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), Tsv([[Result(before[1], 'velocity')]]));
    // Enter on the last row goes on below, as from an entry.
    await page.keyboard.press('Enter');
    assert.deepEqual(await Focused(page), [2, kEntries.length + 1]);
    assert.equal((await Rows(page)).length, 3);
    await ExpectNoPageErrors(page);
});

test('a failed row\'s entries are invalid and described by its message, said as it comes on the row edited', async () => {
    const page = await OpenSchedule();
    await Cell(page, 0, 'diameter').fill('abc');
    const marks = () => page.evaluate(() => [...document.querySelectorAll('#ScheduleTable tbody tr:first-child input')]
        .map(i => [i.getAttribute('aria-invalid'), i.getAttribute('aria-describedby') &&
            document.getElementById(i.getAttribute('aria-describedby')).textContent]));
    const [row] = await Rows(page);
    assert.ok(row.failed && Result(row, 'message'));
    assert.deepEqual(await marks(), kEntries.map(() => ['true', Result(row, 'message')]));
    assert.equal(await page.textContent('#ScheduleStatus'), Result(row, 'message'));
    await Cell(page, 0, 'diameter').fill('');
    assert.deepEqual(await marks(), kEntries.map(() => [null, null]));
    assert.equal(await page.textContent('#ScheduleStatus'), '');  // the message gone, what said it too
    await ExpectNoPageErrors(page);
});

test('another tab\'s schedule stored is taken, said, and this tab\'s own is one undo away', async () => {
    const context = await browser.newContext();
    const [one, two] = [await context.newPage(), await context.newPage()];
    await one.goto(pageUrl + '#schedule');
    await WaitReady(one);
    await Cell(one, 0, 'id').fill('A');
    await one.waitForTimeout(500);
    await two.goto(pageUrl + '#schedule');
    await WaitReady(two);
    await Cell(two, 0, 'note').fill('tab2 note');
    await one.waitForFunction(col => document.querySelector(`#ScheduleTable tbody input[data-col="${col}"]`).value !== '',
        Col('note'));
    assert.deepEqual((await Rows(one))[0].entries.filter(Boolean), ['A', 'tab2 note']);
    assert.equal(await one.textContent('#ScheduleStatus'), Filled('otherTab', design.schedule.texts.undo));
    await Cell(one, 0, 'id').fill('A1');
    await one.waitForTimeout(500);
    assert.deepEqual((await Rows(two))[0].entries.filter(Boolean), ['A1', 'tab2 note']);
    await one.click('#ScheduleUndo');
    await one.click('#ScheduleUndo');
    assert.deepEqual((await Rows(one))[0].entries.filter(Boolean), ['A']);
    await context.close();
});

test('a block wider than the columns left says how many it did not paste', async () => {
    const page = await OpenSchedule({ permissions: ['clipboard-read', 'clipboard-write'] });
    await page.evaluate(text => navigator.clipboard.writeText(text), 'a\tb\tc\td\te\r\n');
    await Cell(page, 0, 'target_velocity').focus();
    await page.keyboard.press('Control+v');
    const pasted = kEntries.length - Col('target_velocity');
    assert.deepEqual((await Rows(page))[0].entries.slice(Col('target_velocity')), ['a', 'b', 'c'].slice(0, pasted));
    assert.equal(await page.textContent('#ScheduleAlert'), Filled('pasteCut', 5 - pasted));
    await ExpectNoPageErrors(page);
});

test('a spreadsheet\'s block pasted from the real clipboard, with CRLF and a header row, goes where its names say; a selection copies out as TSV', async () => {
    const page = await OpenSchedule({ permissions: ['clipboard-read', 'clipboard-write'] });
    const header = ['备注', ...kColumns.filter(c => c.input && c.key !== 'note').map(c => c.caption)];
    const rows = [RowOf('A', '', kRound), RowOf('B', 'A', kRect)].map(r => [r[Col('note')], ...r.filter((_, i) => i !== Col('note'))]);
    rows[0][0] = '主管 "甲"';
    await page.evaluate(text => navigator.clipboard.writeText(text), Tsv([header, ...rows]));
    await Cell(page, 0, 'id').focus();
    await page.keyboard.press('Control+v');
    const shown = await Rows(page);
    assert.equal(shown.length, 2);
    assert.deepEqual(shown[0].entries, RowOf('A', '', kRound).map((t, i) => (i === Col('note') ? '主管 "甲"' : t)));
    assert.deepEqual(shown[1].entries, RowOf('B', 'A', kRect));
    assert.equal(Result(shown[1], 'velocity'), MainResult('rect_200x200_1000_10m', 'Edit_V'));
    // No header: from the focused cell rightwards and down.
    await page.evaluate(text => navigator.clipboard.writeText(text), '630\t400\r\n800\t500');
    await Cell(page, 0, 'side_length').focus();
    await page.keyboard.press('Control+v');
    const after = await Rows(page);
    assert.deepEqual([after[0].entries[Col('side_length')], after[0].entries[Col('side_width')],
        after[1].entries[Col('side_length')], after[1].entries[Col('side_width')]], ['630', '400', '800', '500']);
    // Copy out: a block, as tab-separated text with quotes where a cell needs them.
    await Cell(page, 0, 'id').focus();
    await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Shift+ArrowRight');
    await page.keyboard.press('Control+c');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'A\t\r\nB\tA\r\n');
    await Cell(page, 0, 'note').focus();
    await page.keyboard.press('Control+c');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '"主管 ""甲"""\r\n');
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+z');
    assert.deepEqual((await Rows(page))[0].entries, kEntries.map(() => ''));
    await ExpectNoPageErrors(page);
});

test('a header of captions without their units goes where its names say; the columns it does not name are said', async () => {
    const page = await OpenSchedule({ permissions: ['clipboard-read', 'clipboard-write'] });
    await page.evaluate(text => navigator.clipboard.writeText(text), ' 编号 \t风量\t直径\t风速\r\nA\t5000\t500\t7\r\n');
    await Cell(page, 0, 'id').focus();
    await page.keyboard.press('Control+v');
    const [row] = await Rows(page);
    assert.deepEqual([row.entries[Col('id')], row.entries[Col('flow')], row.entries[Col('diameter')]], ['A', '5000', '500']);
    assert.match(await page.textContent('#ScheduleAlert'), /风速/);
    await ExpectNoPageErrors(page);
});

// Opens `text` as a file through the view's file input.
// The file is read as it comes: done when the status line or the alert names it.
async function OpenFile(page, name, buffer) {
    await page.evaluate(() => ['ScheduleStatus', 'ScheduleAlert'].forEach(id => { document.getElementById(id).textContent = ''; }));
    await page.setInputFiles('#ScheduleFile', { name, mimeType: 'text/csv', buffer });
    await page.waitForFunction(file => ['ScheduleStatus', 'ScheduleAlert']
        .some(id => document.getElementById(id).textContent.includes(file)), name);
}
async function SaveFile(page) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#ScheduleSave')]);
    return fs.readFileSync(await download.path());
}

test('a CSV saved by the core\'s writer opens back as the same schedule, settings, extra columns and hostile texts included', async () => {
    const page = await OpenSchedule({ acceptDownloads: true });
    const rows = [RowOf('A', '', kRound), RowOf('=cmd|calc', 'A', kRect), RowOf('-x', '', kRect)];
    rows[1][Col('note')] = '<img src=x onerror=alert(1)>';
    const csv = '\uFEFF设置,长宽比上限,3,不平衡率上限(%),10\r\n' +
        [[...kColumns.filter(c => c.input).map(c => c.caption), '业主'], ...rows.map((r, i) => [...r, `e${i}`])]
            .map(r => r.map(t => (/[",\r\n]/.test(t) ? `"${t.replace(/"/g, '""')}"` : t)).join(',')).join('\r\n') + '\r\n';
    await OpenFile(page, 'in.csv', Buffer.from(csv));
    const opened = await Rows(page);
    assert.deepEqual(opened.map(r => r.entries), rows);
    assert.equal(await page.inputValue('#ScheduleSetting_aspect_limit'), '3');
    assert.equal(await page.evaluate(() => document.querySelectorAll('img').length), 0);
    const saved = await SaveFile(page);
    assert.deepEqual([...saved.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    assert.match(saved.toString('utf8'), /'=cmd\|calc/);  // a formula does not run in a spreadsheet
    assert.match(saved.toString('utf8'), /业主/);
    await page.click('#ScheduleNew');
    assert.equal((await Rows(page)).length, 1);
    await OpenFile(page, 'saved.csv', saved);
    assert.deepEqual((await Rows(page)).map(r => r.entries), rows);
    assert.deepEqual(await SaveFile(page), saved);  // written again, the same bytes
    await ExpectNoPageErrors(page);
});

test('an entry holds what a file\'s cell holds: of a 100,000-character paste into one input, what it keeps is saved and opened back whole', async () => {
    const page = await OpenSchedule({ acceptDownloads: true, permissions: ['clipboard-read', 'clipboard-write'] });
    const most = design.schedule.maxLength;
    for (const input of [Cell(page, 0, 'note'), page.locator('#ScheduleSetting_aspect_limit')])
        assert.equal(await input.getAttribute('maxlength'), String(most));
    // Chinese and quotes, each quote doubled in the file.
    const text = Array.from({ length: 100000 }, (_, i) => (i % 3 === 2 ? '"' : '风')).join('');
    await page.evaluate(t => navigator.clipboard.writeText(t), text);
    await Cell(page, 0, 'note').focus();
    await page.keyboard.press('Control+v');
    const kept = await Cell(page, 0, 'note').inputValue();
    assert.equal(kept, text.slice(0, most));
    const saved = await SaveFile(page);
    await page.click('#ScheduleNew');
    await OpenFile(page, 'long.csv', saved);
    assert.equal(await page.textContent('#ScheduleAlert'), '');
    assert.equal(await Cell(page, 0, 'note').inputValue(), kept);
    await ExpectNoPageErrors(page);
});

test('a broken or hostile file is said with its line and column, and the schedule stays', async () => {
    const page = await OpenSchedule();
    await Cell(page, 0, 'id').fill('kept');
    const header = kColumns.filter(c => c.input).map(c => c.caption).join(',');
    for (const [name, bytes, said] of [
        ['quote.csv', Buffer.from(`${header}\r\na,"b\r\n`), /第 2 行第 2 列/],
        ['nul.csv', Buffer.from(`${header}\r\na\0b\r\n`), /第 2 行/],
        ['gbk.csv', Buffer.from([0xb1, 0xe0, 0xba, 0xc5, 0x0d, 0x0a]), /第 1 行/],
        ['none.csv', Buffer.from('x,y\r\n1,2\r\n'), /第 1 行/],
    ]) {
        await OpenFile(page, name, bytes);
        assert.match(await page.textContent('#ScheduleAlert'), said, name);
        assert.ok((await page.textContent('#ScheduleAlert')).includes(name), name);
        assert.equal(await Cell(page, 0, 'id').inputValue(), 'kept', name);
    }
    await ExpectNoPageErrors(page);
});

// A schedule of `n` rows: a main duct and its branches, typed and chosen sizes.
function Schedule(n) {
    return Array.from({ length: n }, (_, i) => {
        const row = kEntries.map(() => '');
        Object.assign(row, {
            [Col('id')]: `A${i + 1}`, [Col('joins')]: i ? `A${Math.floor((i - 1) / 2) + 1}` : '',
            [Col('shape')]: i % 3 ? '圆形' : '矩形', [Col('flow')]: String(20000 - i * 150),
            [Col('length')]: String(5 + (i % 7) * 1.5), [Col('local_coefficient')]: String((i % 4) * 0.5),
        });
        if (i % 3)
            row[Col(i % 5 ? 'diameter' : 'target_velocity')] = i % 5 ? String(400 + (i % 6) * 50) : '8';
        else
            [row[Col('side_length')], row[Col('side_width')]] = ['630', '400'];
        return row;
    });
}

test('the schedule survives reload, Back from another page and a new visit; 新建 starts again', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(pageUrl + '#schedule');
    await WaitReady(page);
    await Cell(page, 0, 'id').fill('A');
    await Cell(page, 0, 'flow').fill('5000');
    const typed = await Rows(page);
    await page.reload();
    await WaitReady(page);
    assert.deepEqual(await Rows(page), typed, 'reload');
    await page.goto('about:blank');
    await page.goBack();
    await WaitReady(page);
    assert.deepEqual(await Rows(page), typed, 'Back');
    await page.close();
    const again = await context.newPage();  // the tab closed, the page opened another day
    await again.goto(pageUrl + '#schedule');
    await WaitReady(again);
    assert.deepEqual(await Rows(again), typed, 'a new visit');
    await again.click('#ScheduleNew');
    await again.waitForTimeout(500);
    await again.reload();
    await WaitReady(again);
    assert.deepEqual((await Rows(again)).map(r => r.entries), [kEntries.map(() => '')]);
    // 撤销 after the reload gives back what 新建 replaced, and keeps it.
    await again.click('#ScheduleUndo');
    assert.deepEqual(await Rows(again), typed, '撤销 after 新建 and a reload');
    await again.waitForTimeout(500);
    await again.reload();
    await WaitReady(again);
    assert.deepEqual(await Rows(again), typed, 'kept after 撤销');
    await context.close();
});

test('a full storage is said', async () => {
    const page = await OpenSchedule();
    await page.evaluate(() => { Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); }; });
    await Cell(page, 0, 'id').fill('A');
    await page.waitForFunction(() => document.getElementById('ScheduleStorage').textContent !== '');
    assert.equal(await page.getAttribute('#ScheduleStorage', 'role'), 'alert');
});

// The 100-row schedule with the ids a Chinese drawing gives: 送风1..., and a note on every row.
const ChineseIds = rows => rows.map(row => row.map((text, c) =>
    (c === Col('id') || c === Col('joins')) && text ? text.replace(/^A/, '送风') : c === Col('note') ? '支管' : text));

test('复制链接 puts a 100-row schedule in the address in under 4,000 characters, with Latin or Chinese ids; the link opens it computed', async () => {
    for (const [what, rows] of [['Latin ids', Schedule(100)], ['Chinese ids', ChineseIds(Schedule(100))]]) {
        const page = await OpenSchedule({ permissions: ['clipboard-read', 'clipboard-write'] });
        await page.evaluate(text => navigator.clipboard.writeText(text), Tsv(rows));
        await Cell(page, 0, 'id').focus();
        await page.keyboard.press('Control+v');
        await page.fill('#ScheduleSetting_imbalance_limit', '10');
        const shown = await Rows(page);
        assert.deepEqual(shown.map(r => r.entries), rows, what);
        const link = await CopyLink(page);
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link, what);
        console.log(`a link of 100 rows, ${what}: ${link.length - pageUrl.length} characters after the page's address`);
        assert.ok(link.length - pageUrl.length < 4000, `${what}: ${link.length - pageUrl.length} characters`);
        const other = await OpenLink(browser, link);
        assert.deepEqual(await Rows(other), shown, what);
        assert.equal(await other.inputValue('#ScheduleSetting_imbalance_limit'), '10');
        assert.equal(await other.textContent('#ScheduleSummary'), await page.textContent('#ScheduleSummary'));
        await ExpectNoPageErrors(other);
        await page.context().close();
        await other.context().close();
    }
});

test('a link cut short opens nothing and says so; the schedule shown stays', async () => {
    const page = await OpenSchedule();
    const rows = Schedule(30);
    await Cell(page, 0, 'id').focus();
    await page.evaluate(text => {
        const data = new DataTransfer();
        data.setData('text/plain', text);
        document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, Tsv(rows));
    const link = await CopyLink(page);
    const shown = await Rows(page);
    const cut = link.slice(0, pageUrl.length + Math.floor((link.length - pageUrl.length) / 2));  // as a chat's preview cuts it
    for (const [where, kept] of [[page, shown.map(r => r.entries)], [browser, [kEntries.map(() => '')]]]) {
        const opened = await OpenLink(where, cut);
        assert.match(await opened.textContent('#ScheduleAlert'), /链接不完整/);
        assert.deepEqual((await Rows(opened)).map(r => r.entries), kept);
        await ExpectNoPageErrors(opened);
    }
});

test('a link over 1 MiB or of more rows than a link carries is refused and said, not taken', async () => {
    const first = await Open(browser);
    const maxRows = await first.evaluate(() => kMaxLinkRows);
    await first.context().close();
    const zlib = require('node:zlib');
    for (const [what, fragment] of [
        ['400 KB of 200,000 rows', '#schedule=' + '~A'.repeat(200000)],
        ['1.9 M characters', '#schedule=~' + 'x'.repeat(1900000)],
        ['a row over, packed', '#schedule=!' + zlib.deflateSync('~A'.repeat(maxRows + 1)).toString('base64url')],
    ]) {
        const page = await OpenLink(browser, pageUrl + fragment);
        assert.match(await page.textContent('#ScheduleAlert'), /未打开/, what);
        assert.deepEqual((await Rows(page)).map(r => r.entries), [kEntries.map(() => '')], what);
        assert.equal(await page.evaluate(() => localStorage.getItem(kScheduleStoreKey)), null, what);
        await ExpectNoPageErrors(page);
        await page.context().close();
    }
});

test('Back from a link opened in the same tab shows the schedule seen before it; Forward the link\'s again', async () => {
    const linked = await OpenSchedule();
    await Cell(linked, 0, 'id').fill('L');
    await Cell(linked, 0, 'flow').fill('2000');
    const link = await CopyLink(linked);
    const linkRows = await Rows(linked);
    const page = await OpenSchedule();
    await Cell(page, 0, 'id').fill('Mine');
    await Cell(page, 0, 'flow').fill('5000');
    const mine = await Rows(page);
    await page.waitForTimeout(500);  // kept, as after any pause in typing
    await OpenLink(page, link);
    assert.deepEqual(await Rows(page), linkRows, 'the link');
    const Shows = id => page.waitForFunction(text => document.querySelector('#ScheduleTable tbody input').value === text, id);
    await page.goBack();
    await Shows('Mine');
    assert.deepEqual(await Rows(page), mine, 'Back');
    await page.goForward();
    await Shows('L');
    assert.deepEqual(await Rows(page), linkRows, 'Forward');
    await page.goBack();
    await Shows('Mine');
    await page.reload();  // what Back showed is the schedule kept
    await WaitReady(page);
    assert.deepEqual(await Rows(page), mine, 'reload');
    await ExpectNoPageErrors(page);
});

test('a hostile or broken link gives what typing its texts gives, with nothing run', async () => {
    for (const [fragment, ids] of [
        ['#schedule=~(PGltZyBzcmM9eCBvbmVycm9yPWFsZXJ0KDEpPg)', ['<img src=x onerror=alert(1)>']],
        ['#schedule=~<script>alert(1)</script>_x', ['<script>alert(1)</script>']],
        ['#schedule=~(((_(!!!)~a(b', ['(((', 'a(b']],
        ['#schedule=~%E9%A3%8E_%41', ['风']],              // escapes a mail program put in
        ['#schedule=~%E9%A3%8E%ZZ', ['%E9%A3%8E%ZZ']],    // escapes that are none: as they stand
        ['#schedule=~(_w)', ['(']],
    ]) {
        const page = await OpenLink(browser, pageUrl + fragment);
        const rows = await Rows(page);
        assert.deepEqual(rows.map(r => r.entries[0]), ids, fragment);
        assert.equal(await page.evaluate(() => document.querySelectorAll('img, #ScheduleView script').length), 0);
        await ExpectNoPageErrors(page);
        await page.context().close();
    }
});

test('a link too long for the browser is said, not cut', async () => {
    const page = await OpenSchedule();
    // Twenty notes of 20,000 characters each, every one within what a file's
    // cell holds, of random CJK, which no packing shortens.
    await page.evaluate(() => {
        let seed = 1;
        const Random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
        const Note = () => Array.from({ length: 20000 }, () => String.fromCharCode(0x4e00 + Math.floor(Random() * 20000))).join('');
        const first = document.querySelector('#ScheduleTable tbody input[data-col="11"]');
        first.focus();
        const data = new DataTransfer();
        data.setData('text/plain', Array.from({ length: 20 }, Note).join('\r\n'));
        first.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    assert.equal((await Rows(page)).length, 20);
    await CopyLink(page);
    assert.match(await page.textContent('#ScheduleAlert'), /个字符/);
    assert.match(page.url(), /#schedule$/);
});

test('on a phone each segment is a card: finger-sized entries with the decimal keypad, no sideways scroll', async () => {
    for (const viewport of [{ width: 320, height: 568 }, kPhoneViewport]) {
        const page = await OpenSchedule({ viewport, hasTouch: true, isMobile: true });
        await Cell(page, 0, 'flow').fill('5000');
        const layout = await page.evaluate(() => {
            const tr = document.querySelector('#ScheduleTable tbody tr');
            const inputs = [...tr.querySelectorAll('input')];
            return { scroll: document.documentElement.scrollWidth - innerWidth, width: tr.getBoundingClientRect().width,
                heights: inputs.map(i => i.getBoundingClientRect().height),
                modes: inputs.map(i => i.getAttribute('inputmode')),
                stacked: inputs[2].getBoundingClientRect().top > inputs[0].getBoundingClientRect().bottom - 1,
                results: [...tr.querySelectorAll('td.result')].every(td => td.getBoundingClientRect().right <= innerWidth),
                height: tr.getBoundingClientRect().height,
                overlaps: [...tr.cells].flatMap((a, i) => [...tr.cells].slice(i + 1).filter(b => {
                    const [p, q] = [a.getBoundingClientRect(), b.getBoundingClientRect()];
                    return Math.min(p.right, q.right) - Math.max(p.left, q.left) > 0.5 && Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top) > 0.5;
                }).map(b => `${a.dataset.caption || a.textContent} / ${b.dataset.caption}`)),
                // an empty field's edge against its card
                edges: inputs.filter(i => !i.value).map(i => {
                    const style = getComputedStyle(i);
                    return [parseFloat(style.borderTopWidth), style.borderTopColor, getComputedStyle(tr).backgroundColor];
                }) };
        });
        assert.ok(layout.height <= viewport.height, `${viewport.width}: a card ${layout.height} px high`);
        assert.deepEqual(layout.overlaps, [], `${viewport.width}: cells over each other`);
        const kEdgeContrast = 3;  // WCAG 1.4.11: a field's edge against what is around it
        for (const [width, edge, card] of layout.edges)
            assert.ok(width >= 1 && Contrast(edge, card) >= kEdgeContrast, `${viewport.width}: an empty field's edge ${width} px ${edge} on ${card}`);
        assert.ok(layout.scroll <= 0, `${viewport.width}: scrolls sideways by ${layout.scroll}`);
        assert.ok(layout.width <= viewport.width, `${viewport.width}`);
        assert.ok(layout.heights.every(h => h >= 44), `${viewport.width}: ${layout.heights}`);
        assert.ok(layout.stacked);
        assert.ok(layout.results);
        assert.deepEqual(layout.modes, kColumns.filter(c => c.input).map(c => (c.numeric ? 'decimal' : null)));
        await page.screenshot({ path: path.join(artifacts, `schedule_phone_${viewport.width}.png`), fullPage: true });
        await page.context().close();
    }
});

test('on a phone the link to the schedule is on the first screen', async () => {
    for (const viewport of [{ width: 320, height: 568 }, kPhoneViewport]) {
        const page = await Open(browser, { viewport, hasTouch: true, isMobile: true });
        const link = await page.evaluate(() => document.getElementById('ScheduleLink').getBoundingClientRect().toJSON());
        assert.ok(link.top >= 0 && link.bottom <= viewport.height, `${viewport.width}: the link from ${link.top} to ${link.bottom}`);
        await page.context().close();
    }
});

// The core holds the schedule and computes only what each change touches:
// what it shows after a run of changes is what the same schedule shows
// computed afresh, as a reload opens it.
test('after typing, a paste, rows inserted and removed, a setting, undo and redo, every row shows what the schedule computed afresh shows', async () => {
    const page = await OpenSchedule({ permissions: ['clipboard-read', 'clipboard-write'] });
    await page.evaluate(text => navigator.clipboard.writeText(text), Tsv(Schedule(40)));
    await Cell(page, 0, 'id').focus();
    await page.keyboard.press('Control+v');
    await page.fill('#ScheduleSetting_imbalance_limit', '5');  // first: a setting computes every row again
    await Cell(page, 2, 'flow').fill('30000');         // a branch now carries more than the row it joins
    await Cell(page, 1, 'length').fill('abc');         // a row without results: the rows beyond it incomplete
    await Cell(page, 4, 'id').focus();
    await page.click('#ScheduleInsert');
    for (const [key, text] of [['id', 'N'], ['joins', 'A1'], ['shape', '圆形'], ['diameter', '800'], ['flow', '9000']])
        await Cell(page, 4, key).fill(text);
    await Cell(page, 10, 'id').focus();
    await page.keyboard.press('Shift+ArrowDown');
    await page.click('#ScheduleRemove');               // two rows and those joining them left without a path
    await Cell(page, 7, 'flow').focus();
    await page.keyboard.press('End');
    await page.keyboard.type('0');
    await page.click('#ScheduleUndo');
    await page.click('#ScheduleUndo');
    await page.click('#ScheduleRedo');
    const shown = await Rows(page);
    const summary = await page.textContent('#ScheduleSummary');
    assert.equal(shown.length, 39);
    assert.ok(shown.some(r => r.critical) && shown.some(r => r.failed));
    await page.reload();
    await WaitReady(page);
    assert.deepEqual(await Rows(page), shown);
    assert.equal(await page.textContent('#ScheduleSummary'), summary);
    // A setting that is no number: no row has results; a good one again: every row has them back.
    await page.fill('#ScheduleSetting_aspect_limit', '0.5');
    assert.ok((await Rows(page)).every(r => r.results.every(t => t === '')));
    await page.fill('#ScheduleSetting_aspect_limit', '');
    assert.deepEqual(await Rows(page), shown);
    await ExpectNoPageErrors(page);
});

// Not a timed test: the figures are printed for the closing note; the
// test holds that 1,000 rows are pasted and edited whole.
test('1,000 rows: a paste and an edit, their times printed', async () => {
    const page = await OpenSchedule();
    const times = await page.evaluate(text => {
        const first = document.querySelector('#ScheduleTable tbody input');
        first.focus();
        const data = new DataTransfer();
        data.setData('text/plain', text);
        let t = performance.now();
        first.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        const paste = performance.now() - t;
        const input = document.querySelector('#ScheduleTable tbody tr:nth-child(500) input[data-col="6"]');
        input.value = '1234';
        t = performance.now();
        input.dispatchEvent(new Event('input', { bubbles: true }));
        return { paste, edit: performance.now() - t };
    }, Tsv(Schedule(1000)));
    console.log(`1,000 rows: a paste ${times.paste.toFixed(1)} ms, an edit ${times.edit.toFixed(1)} ms`);
    const rows = await Rows(page);
    assert.equal(rows.length, 1000);
    assert.equal(rows[499].entries[Col('flow')], '1234');
    assert.ok(rows.every(r => r.results.some(t => t !== '')));
    await ExpectNoPageErrors(page);
});

test('the print is the calculation sheet: A4 landscape, title, date, table, most unfavourable run, settings, constants; no buttons or links', async () => {
    const page = await OpenSchedule({ permissions: ['clipboard-read', 'clipboard-write'] });
    await page.evaluate(text => navigator.clipboard.writeText(text), Tsv(Schedule(12)));
    await Cell(page, 0, 'id').focus();
    await page.keyboard.press('Control+v');
    await page.fill('#ScheduleSetting_aspect_limit', '3');
    await page.emulateMedia({ media: 'print' });
    const pdf = path.join(artifacts, 'schedule_sheet.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true });
    const [width, height] = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/Page size:\s+([\d.]+) x ([\d.]+)/)
        .slice(1).map(Number);
    const kA4Points = [841.89, 595.28];  // 297 x 210 mm, on its side
    assert.ok(Math.abs(width - kA4Points[0]) < 1 && Math.abs(height - kA4Points[1]) < 1, `${width} x ${height}`);
    const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    const flat = text.replace(/\s+/g, '');
    // The date in the page's language, as the rest of the sheet, not the browser's (en-US here).
    assert.equal(await page.textContent('#ScheduleDate'),
        design.schedule.texts.date + new Date().toLocaleDateString(design.language));
    const summary = (await page.textContent('#ScheduleSummary')).replace(/\s+/g, '');
    for (const wanted of [await page.textContent('#ScheduleTitle'), await page.textContent('#ScheduleDate'), summary,
        await page.textContent('#SchedulePrintedSettings'), ...design.schedule.constants.map(([caption]) => caption),
        ...kColumns.map(c => c.caption), 'A12'])
        assert.ok(flat.includes(wanted.replace(/\s+/g, '')), `the sheet lacks ${wanted}`);
    // Every column on the paper: the last column's caption and the longest message whole, and no word past the page's edge.
    const longest = (await Rows(page)).map(r => Result(r, 'message')).sort((a, b) => b.length - a.length)[0];
    assert.ok(longest.length > 20, longest);
    assert.ok(flat.includes(longest.replace(/\s+/g, '')), `the sheet cuts ${longest}`);
    const words = [...execFileSync('pdftotext', ['-bbox', pdf, '-'], { encoding: 'utf8' })
        .matchAll(/<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)</g)]
        .map(([, left, right, word]) => ({ left: Number(left), right: Number(right), word }));
    const kMarginPoints = 10 / 25.4 * 72;  // the sheet's 10 mm
    const past = words.filter(w => w.right > width - kMarginPoints + 1).map(w => w.word);
    assert.deepEqual(past, [], 'words past the right margin');
    assert.ok(words.some(w => w.word === kColumns[kColumns.length - 1].caption), 'the last column\'s caption');
    for (const unwanted of await page.evaluate(() =>
        [...document.querySelectorAll('#ScheduleView button, #ScheduleView a')].map(e => e.textContent)))
        assert.ok(!flat.includes(unwanted.replace(/\s+/g, '')), `the sheet shows ${unwanted}`);
    await ExpectNoPageErrors(page);
});

test('offline: the hosted folder keeps the view and its schedule, with the network off and the server gone', async () => {
    const site = process.env.DUCT_SITE;
    const server = http.createServer((request, response) => {
        const address = new URL(request.url, 'http://localhost').pathname;
        const file = path.join(site, address.endsWith('/') ? address + 'index.html' : address);
        if (!file.startsWith(site) || !fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
            '.webmanifest': 'application/manifest+json' };
        response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
        response.end(fs.readFileSync(file));
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    const base = `http://127.0.0.1:${server.address().port}/`;
    const context = await browser.newContext();
    try {
        const page = await context.newPage();
        await page.goto(base + '#schedule');
        await WaitReady(page);
        await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller);
        await Cell(page, 0, 'id').fill('A');
        await Cell(page, 0, 'flow').fill('5000');
        const typed = await Rows(page);
        await new Promise(resolve => { server.closeAllConnections(); server.close(resolve); });
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions',
            { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
        await page.reload();
        await WaitReady(page);
        assert.equal(await page.isVisible('#ScheduleTable'), true);
        assert.deepEqual(await Rows(page), typed);
    } finally {
        await context.close();
    }
});

test('a link made under a decimal comma gives the same schedule under a full stop, and back', async () => {
    const page = await OpenSchedule({ locale: 'de-DE', permissions: ['clipboard-read', 'clipboard-write'] });
    for (const [key, text] of [['id', 'A'], ['shape', '圆形'], ['diameter', '500'], ['flow', '1500,5'], ['length', '12,5'],
        ['local_coefficient', '-x'], ['note', '1,5']])
        await Cell(page, 0, key).fill(text);
    await page.fill('#ScheduleSetting_imbalance_limit', '12,5');
    const [typed] = await Rows(page);
    const link = await CopyLink(page);
    const other = await OpenLink(browser, link, { locale: 'en-US' });
    const [opened] = await Rows(other);
    assert.deepEqual(opened.entries.slice(Col('flow'), Col('length') + 1), ['1500.5', '12.5']);
    assert.equal(opened.entries[Col('note')], '1,5');  // a note is text, not a number
    assert.equal(opened.entries[Col('local_coefficient')], '-x');
    assert.equal(await other.inputValue('#ScheduleSetting_imbalance_limit'), '12.5');
    assert.deepEqual(opened.results.map(t => t.replace(/\./g, ',')), typed.results);
    const back = await OpenLink(browser, link, { locale: 'de-DE' });
    assert.deepEqual((await Rows(back))[0].entries, typed.entries);
    await ExpectNoPageErrors(other);
});
