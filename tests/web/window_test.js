'use strict';
// The main window and the help window as a user sees them: the initial
// state, the worked examples, every stop and error, the help window, 退出.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { Launch, Open, WaitReady, Results, Enter, Example, OpenDialog, ExpectNoPageErrors, design, kMain, kHelp, kHelpLines, MainControl, kResultEdits,
    kDesktopViewport, pageUrl } = require('./page.js');
const { DesignPixel } = require('../../web/window_markup.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

const kLabel9 = MainControl(design.markLabel).caption;
const kHelpText = kHelpLines.join('\n');
const kLayoutUnit = 1 / 32;  // CSS pixels: the browser lays out in 64ths, rounding either way

// Enters a request as a user does, through the controls, and presses 计算.
// The segment switch is on when a segment text is given, unless segmentOn says otherwise.
async function Calculate(page, { round = false, diameter, length, width, flow, segment, segmentOn = segment !== undefined } = {}) {
    await page.check(round ? '#RadioButton_yuan' : '#RadioButton_fang');
    for (const [id, text] of [['ComboBox_D', diameter], ['ComboBox_L', length], ['ComboBox_W', width],
        ['Edit_InG', flow], ['Edit_InL', segment]]) {
        if (text !== undefined)
            await page.fill('#' + id, text);
    }
    await page.setChecked('#CheckBox_L', segmentOn);
    await page.click('#Button_H_cal');
}

async function Label9(page) { return page.textContent('#Label9'); }

// The window icon's SVG, as read from the page, against the description's
// shapes: the grid, the desktop painter's pen, each shape's kind, colours
// and geometry, to the thousandth of a grid unit the drawing is written to.
function CheckIcon({ viewBox, pen, elements }) {
    const kRounding = 0.0005 + 1e-9;  // grid units
    const Near = (a, b) => Math.abs(a - b) <= kRounding;
    assert.equal(viewBox, `0 0 ${design.iconGrid} ${design.iconGrid}`);
    assert.deepEqual(pen, { 'stroke-width': '1', 'stroke-linejoin': 'bevel', 'stroke-linecap': 'square' });
    assert.equal(elements.length, design.icon.length);
    elements.forEach((e, i) => {
        const shape = design.icon[i];
        const what = `icon shape ${i}`;
        assert.equal(e.stroke, shape.line, what);
        if (shape.polygon) {
            assert.equal(e.tag, 'polygon', what);
            assert.equal(e.fill, shape.fill, what);
            const points = e.points.split(' ').map(p => p.split(',').map(Number));
            assert.equal(points.length, shape.polygon.length, what);
            points.forEach(([x, y], k) => assert.ok(Near(x, shape.polygon[k][0]) && Near(y, shape.polygon[k][1]),
                `${what}: point ${k} ${x},${y} is not ${shape.polygon[k]}`));
        } else if (shape.disc) {
            assert.equal(e.tag, 'circle', what);
            assert.deepEqual([e.cx, e.cy, e.r].map(Number), shape.disc, what);
            assert.equal(e.fill, shape.fill, what);
        } else {
            // From its start angle to its end, counter-clockwise.
            const [x, y, r, start, span] = shape.arc;
            const End = degrees => [x + r * Math.cos(degrees * Math.PI / 180), y - r * Math.sin(degrees * Math.PI / 180)];
            const numbers = e.d.replace(/[MA]/g, ' ').trim().split(/\s+/).map(Number);
            assert.equal(e.tag, 'path', what);
            assert.equal(e.fill, 'none', what);
            assert.deepEqual(numbers.slice(2, 7), [r, r, 0, Math.abs(span) > 180 ? 1 : 0, span > 0 ? 0 : 1], what);
            for (const [[px, py], [ex, ey]] of [[numbers.slice(0, 2), End(start)], [numbers.slice(7, 9), End(start + span)]])
                assert.ok(Near(px, ex) && Near(py, ey), `${what}: an end at ${px},${py}, not ${ex},${ey}`);
        }
    });
}

// Every control of the description, read from the page: its kind, its
// parent, its place in CSS pixels (captions no narrower than designed), its
// caption, its buddy, its list, its initial text and state; the windows'
// captions, the window's icon and the help text.
test('the page shows the description', async () => {
    const page = await Open(browser);
    const shown = await page.evaluate(controls => {
        const placed = name => document.getElementById(name).closest('.placed');
        return {
            title: document.title,
            mainCaption: document.getElementById('Form_Duct_caption').textContent,
            controls: controls.map(c => {
                const e = document.getElementById(c.name);
                const box = placed(c.name);
                const style = getComputedStyle(box);
                const parent = box.parentElement.closest('.placed, main');
                const caption = { group: () => document.getElementById(c.name + '_name').textContent,
                    radio: () => document.getElementById(c.name + '_name').textContent,
                    check: () => document.getElementById(c.name + '_name').textContent,
                    label: () => e.textContent, button: () => e.textContent }[c.kind];
                return {
                    name: c.name,
                    tag: e.tagName.toLowerCase(), type: e.type || '', role: e.getAttribute('role') || '',
                    parent: parent.id,
                    place: ['left', 'top', 'width', 'height'].map(side => parseFloat(style[side])),
                    caption: caption ? caption() : undefined,
                    buddy: e.getAttribute('for') || undefined,
                    items: c.kind === 'combo' ? [...document.querySelectorAll(`#${c.name}_list [role=option]`)].map(o => o.textContent) : undefined,
                    value: ['combo', 'edit'].includes(c.kind) ? e.value : undefined,
                    checked: ['radio', 'check'].includes(c.kind) ? e.checked : undefined,
                };
            }),
        };
    }, kMain.controls);
    assert.equal(shown.title, kMain.caption);
    assert.equal(shown.mainCaption, kMain.caption);
    const kinds = { group: ['div', '', 'group'], panel: ['div', '', ''], radio: ['input', 'radio', ''],
        check: ['input', 'checkbox', ''], combo: ['input', 'text', 'combobox'], label: ['label', '', ''],
        edit: ['input', 'text', ''], button: ['button', 'button', ''] };
    const pixel = DesignPixel(design);
    shown.controls.forEach((seen, i) => {
        const c = kMain.controls[i];
        assert.deepEqual([seen.tag, seen.type, seen.role], kinds[c.kind], c.name);
        assert.equal(seen.parent, c.parent, c.name);
        const [left, top, width, height] = c.place.map(p => p * pixel);
        const fitted = ['label', 'radio', 'check'].includes(c.kind);
        const Near = (a, b) => Math.abs(a - b) <= kLayoutUnit;
        assert.ok(Near(seen.place[0], left) && Near(seen.place[1], top) && Near(seen.place[3], height) &&
            (fitted ? seen.place[2] >= width - kLayoutUnit : Near(seen.place[2], width)),
        `${c.name}: ${seen.place} is not ${[left, top, width, height]}`);
        assert.equal(seen.caption, c.caption, c.name);
        assert.equal(seen.buddy, c.buddy, c.name);
        assert.deepEqual(seen.items, c.items, c.name);
        if (seen.value !== undefined)
            assert.equal(seen.value, c.text || '', c.name);
        if (seen.checked !== undefined)
            assert.equal(seen.checked, Boolean(c.checked), c.name);
    });
    CheckIcon(await page.evaluate(() => {
        const svg = document.querySelector('#Form_Duct .caption-bar svg');
        const Attributes = e => Object.fromEntries([...e.attributes].map(a => [a.name, a.value]));
        return { viewBox: svg.getAttribute('viewBox'), pen: Attributes(svg.firstElementChild),
            elements: [...svg.firstElementChild.children].map(e => ({ tag: e.tagName, ...Attributes(e) })) };
    }));
    await page.click('#Button_H_help');
    assert.deepEqual(await page.evaluate(() => ({
        caption: document.getElementById('Form_help1_caption').textContent,
        text: document.getElementById('memo1').value,
        button: document.getElementById('Button1').textContent,
    })), { caption: kHelp.caption, text: kHelpText, button: kHelp.controls.find(c => c.name === 'Button1').caption });
    await ExpectNoPageErrors(page);
});

// A phone's browser offers a decimal keypad for these; what is typed or
// pasted is still any text, checked as ever.
test('every number field asks for a decimal keypad, and still takes any text', async () => {
    const page = await Open(browser);
    const fields = kMain.controls.filter(c => ['edit', 'combo'].includes(c.kind)).map(c => c.name);
    assert.deepEqual(await page.evaluate(names => names.map(name => document.getElementById(name).inputMode), fields),
        fields.map(() => 'decimal'));
    await page.focus('#Edit_InG');
    await page.keyboard.insertText('1e3 m³/h');  // as a paste puts it in
    await page.click('#Button_H_cal');
    assert.deepEqual(await OpenDialog(page), { id: 'StopMessageBox', caption: 'Ductcalc',
        text: "'1e3 m³/h' is not a valid floating point value." });
    await ExpectNoPageErrors(page);
});

test('the window starts with no results', async () => {
    const page = await Open(browser);
    assert.deepEqual(await Results(page), Array(kResultEdits.length).fill(''));
    await ExpectNoPageErrors(page);
});

// The windows take input before the core has started: a calculation asked
// for then, by a click or by Enter on 计算, waits for it, with the entries as
// they were when it was asked for. The core is held back until the test
// lets it start.
test('a calculation asked for before the core has started waits for it and is not lost', async () => {
    const expected = await Open(browser);
    await expected.fill('#Edit_InG', '1000');
    await expected.click('#Button_H_cal');
    const results = await Results(expected);
    assert.notDeepEqual(results, Array(kResultEdits.length).fill(''));
    for (const press of ['click', 'Enter']) {
        const context = await browser.newContext({ locale: 'en-US', viewport: kDesktopViewport });
        const page = await context.newPage();
        page.errors = [];
        page.on('pageerror', error => page.errors.push(error.message));
        await page.addInitScript(() => {
            const instantiate = WebAssembly.instantiate;
            WebAssembly.instantiate = (...args) =>
                new Promise(resolve => { window.startCore = () => resolve(instantiate(...args)); });
        });
        await page.goto(pageUrl);
        await page.waitForFunction(() => typeof window.startCore === 'function');
        await page.fill('#Edit_InG', '1000');
        if (press === 'click') {
            await page.click('#Button_H_cal');
        } else {
            await page.focus('#Button_H_cal');
            await page.keyboard.press('Enter');
        }
        await page.fill('#Edit_InG', '2000');  // after it was asked for
        assert.deepEqual(await Results(page), Array(kResultEdits.length).fill(''), press);
        assert.equal(await page.evaluate(() => performance.getEntriesByName('ductcalc-ready').length), 0, press);
        await page.evaluate(() => window.startCore());
        await WaitReady(page);
        assert.deepEqual(await Results(page), results, press);
        assert.equal(await OpenDialog(page), null, press);
        await ExpectNoPageErrors(page);
        await context.close();
    }
    await ExpectNoPageErrors(expected);
});

// The page's script runs after the windows' first paint, or at the first
// input before it. With the frames held back, so that no paint comes, a
// click on 计算 after typing a flow still calculates, and what was typed
// stays.
test('an input before the first paint starts the page and is not lost', async () => {
    const expected = await Open(browser);
    await expected.fill('#Edit_InG', '1000');
    await expected.click('#Button_H_cal');
    const results = await Results(expected);
    for (const first of ['click', 'keyboard']) {
        const context = await browser.newContext({ locale: 'en-US', viewport: kDesktopViewport });
        const page = await context.newPage();
        page.errors = [];
        page.on('pageerror', error => page.errors.push(error.message));
        await page.addInitScript(() => { window.requestAnimationFrame = () => 0; });
        await page.goto(pageUrl);
        assert.equal(await page.evaluate(() => typeof Start), 'undefined', first);
        if (first === 'click') {
            await page.click('#Edit_InG');
        } else {
            await page.keyboard.press('Tab');
            await page.focus('#Edit_InG');
        }
        await page.keyboard.type('1000');
        await page.click('#Button_H_cal', { force: true });
        await WaitReady(page);
        await page.waitForFunction(id => document.getElementById(id).value !== '', kResultEdits[0]);
        assert.deepEqual(await Results(page), results, first);
        await ExpectNoPageErrors(page);
        await context.close();
    }
    await ExpectNoPageErrors(expected);
});

// The worked examples with results, and two that give what the
// rectangular 200 x 200 one gives: a text its shape does not read, and the
// segment's text with its switch off.
const kRect200 = Example('rect_200x200_1000');
const kRound500 = Example('round_500_5000_20m');
const kWorkedExamples = [
    kRound500,
    kRect200,
    { ...kRect200, what: 'rectangular with a bad diameter text: ignored', entries: { ...kRect200.entries, ComboBox_D: 'abc' } },
    { ...kRect200, what: 'segment off: its text xyz is not read',
        entries: { ...kRect200.entries, CheckBox_L: false, Edit_InL: 'xyz' } },
    Example('rect_2000x1250_50000_100m'),
];

// Enters an example's entries and presses 计算.
async function CalculateEntries(page, entries) {
    await Enter(page, entries);
    await page.click('#Button_H_cal');
}

test('the worked examples: the results in their fields, right-aligned to the core\'s width', async () => {
    const page = await Open(browser);
    for (const example of kWorkedExamples) {
        await CalculateEntries(page, example.entries);
        assert.deepEqual(await Results(page), example.outcome.results, example.what);
        assert.equal(await OpenDialog(page), null, example.what);
    }
    await ExpectNoPageErrors(page);
});

// Each stop or error, after a good result that it must leave in place.
const kStops = [
    { name: 'flow empty', request: {}, caption: 'Error', text: '请输入风量！' },
    { name: 'segment on, empty', request: { flow: '1000', segment: '' }, caption: 'Error', text: '请输入管段长度！' },
    { name: 'flow abc', request: { flow: 'abc' }, caption: 'Ductcalc', text: "'abc' is not a valid floating point value." },
    { name: 'flow one blank', request: { flow: ' ' }, caption: 'Ductcalc', text: "' ' is not a valid floating point value." },
    { name: 'flow empty, diameter abc: the diameter first', request: { round: true, diameter: 'abc' },
        caption: 'Ductcalc', text: "'abc' is not a valid floating point value." },
    { name: 'side empty', request: { length: '', flow: '1000' }, caption: 'Ductcalc', text: "'' is not a valid floating point value." },
    { name: 'flow 0', request: { flow: '0' }, caption: 'Ductcalc', text: 'Floating point division by zero.' },
    { name: 'diameter 1, flow 0', request: { round: true, diameter: '1', flow: '0' }, caption: 'Ductcalc',
        text: 'Invalid floating point operation.' },
    { name: 'tiny diameter, huge flow', request: { round: true, diameter: '1.0000001', flow: '1e300' },
        caption: 'Ductcalc', text: 'Floating point overflow.' },
    { name: 'flow 1e400', request: { flow: '1e400' }, caption: 'Ductcalc', text: "'1e400' is not a valid floating point value." },
];

test('every stop and error: its dialog, modal, with the focus and back; the results stay', async () => {
    const page = await Open(browser);
    await CalculateEntries(page, kRect200.entries);
    const kept = await Results(page);
    for (const stop of kStops) {
        await page.fill('#ComboBox_L', '200');
        await page.fill('#ComboBox_D', '500');
        await page.fill('#Edit_InG', '');
        await Calculate(page, stop.request);
        assert.deepEqual(await OpenDialog(page), { id: 'StopMessageBox', caption: stop.caption, text: stop.text }, stop.name);
        const shown = await page.evaluate(() => ({
            modal: document.getElementById('StopMessageBox').matches(':modal'),
            focus: document.activeElement.id,
            role: document.getElementById('StopMessageBox').getAttribute('role'),
        }));
        assert.deepEqual(shown, { modal: true, focus: 'StopMessageBox_OK', role: 'alertdialog' }, stop.name);
        // "Error" and the runtime's messages are English, the program's own Chinese; a
        // title is a file's name, of no known language.
        assert.deepEqual(await page.evaluate(() => ['StopMessageBox_caption', 'StopMessageBox_text'].map(id =>
            document.getElementById(id).lang)), stop.caption === 'Error' ? ['en', 'zh-CN'] : ['', 'en'], stop.name);
        await page.keyboard.press('Enter');  // OK has the focus
        assert.equal(await OpenDialog(page), null, stop.name);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Button_H_cal', stop.name);
        assert.deepEqual(await Results(page), kept, stop.name);
        assert.equal(await Label9(page), kLabel9, stop.name);
    }
    // Esc closes the message box as OK does.
    await Calculate(page, {});
    await page.keyboard.press('Escape');
    assert.equal(await OpenDialog(page), null);
    await ExpectNoPageErrors(page);
});

test('no convergence: 出界 on Label9, no dialog, the results stay; the next good result clears it', async () => {
    const page = await Open(browser);
    await CalculateEntries(page, kRect200.entries);
    const kept = await Results(page);
    await Calculate(page, { round: true, diameter: '100', flow: '0.01', segment: '' });  // before the segment check
    assert.equal(await Label9(page), '出界');
    assert.equal(await OpenDialog(page), null);
    assert.deepEqual(await Results(page), kept);
    await Calculate(page, { flow: 'abc' });  // an error leaves the mark
    await page.keyboard.press('Enter');
    assert.equal(await Label9(page), '出界');
    await CalculateEntries(page, kRound500.entries);
    assert.equal(await Label9(page), kLabel9);
    assert.deepEqual(await Results(page), kRound500.outcome.results);
    await ExpectNoPageErrors(page);
});

test('帮助: the help text in a modal window that Esc leaves open and 退出 closes, twice alike', async () => {
    const page = await Open(browser);
    for (let time = 0; time < 2; ++time) {
        await page.click('#Button_H_help');
        assert.deepEqual(await page.evaluate(() => ({
            modal: document.getElementById('Form_help1').matches(':modal'),
            caption: document.getElementById('Form_help1_caption').textContent,
            text: document.getElementById('memo1').value,
            focus: document.activeElement.id,
        })), { modal: true, caption: kHelp.caption, text: kHelpText, focus: 'memo1' });
        await page.keyboard.type('typed');  // read-only
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
        assert.equal(await page.evaluate(() => document.getElementById('memo1').value), kHelpText);
        assert.equal((await OpenDialog(page)).id, 'Form_help1');
        await page.click('#Button1');
        assert.equal(await OpenDialog(page), null);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Button_H_help');
    }
    // While it is open, a click on the main window does nothing.
    await page.fill('#Edit_InG', '1000');
    const button = await page.locator('#Button_H_cal').boundingBox();
    await page.click('#Button_H_help');
    await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
    assert.equal((await OpenDialog(page)).id, 'Form_help1');
    assert.deepEqual(await Results(page), Array(kResultEdits.length).fill(''));
    // The title bar's close does as 退出 does.
    await page.click('#Form_help1 .caption-bar button');
    assert.equal(await OpenDialog(page), null);
    await ExpectNoPageErrors(page);
});

test('退出 closes a page the browser lets close', async () => {
    const page = await Open(browser);
    const [opened] = await Promise.all([page.waitForEvent('popup'), page.evaluate(url => { window.open(url); }, pageUrl)]);
    await opened.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
    // The click's own wait may outlive the page it closes: only a click
    // that fails on a page still open is a fault.
    const click = opened.click('#Button_H_quit').catch(error => {
        if (!opened.isClosed())
            throw error;
    });
    await Promise.all([opened.waitForEvent('close'), click]);
});

test('退出 elsewhere shows that the program has ended, and starts again from the initial values', async () => {
    const page = await Open(browser);
    const logged = [];  // the browser's refusals to close the page among them
    page.on('console', message => logged.push(message.text()));
    await page.goto('about:blank');
    await page.goto(pageUrl);  // with a history, the browser keeps the page open
    await page.waitForFunction(() => performance.getEntriesByName('ductcalc-ready').length > 0);
    for (const quit of ['#Button_H_quit', '#Form_Duct .caption-bar button']) {
        await Calculate(page, { round: true, flow: '1000', segment: '5' });
        await page.click(quit);
        assert.equal(await page.evaluate(() => document.getElementById('Form_Duct')), null, quit);
        assert.equal(await page.textContent('#Ended_text'), `${kMain.caption}已退出。`, quit);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Restart', quit);
        await page.keyboard.press('Enter');
        const state = await page.evaluate(() => [
            document.getElementById('RadioButton_fang').checked, document.getElementById('CheckBox_L').checked,
            ...['ComboBox_D', 'ComboBox_L', 'ComboBox_W', 'Edit_InG', 'Edit_InL'].map(id => document.getElementById(id).value)]);
        assert.deepEqual(state, [true, false, '500', '200', '200', '', ''], quit);
        assert.deepEqual(await Results(page), Array(kResultEdits.length).fill(''), quit);
    }
    assert.deepEqual(logged, []);
    await ExpectNoPageErrors(page);
});
