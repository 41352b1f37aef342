'use strict';
// The window by keyboard alone: the Tab order, the radio pair's one tab
// stop, the combo boxes' lists, the check box, and no default button.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { Launch, Open, Results, Example, OpenDialog, ExpectNoPageErrors, Pixels, kMain, MainControl, kDesktopViewport,
    kPhoneViewport } = require('./page.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

// The description's Tab order; of the radio pair, only the checked one is a stop.
const kTabOrder = kMain.tabOrder.filter(name => MainControl(name).kind !== 'radio' || MainControl(name).checked);

const Focused = page => page.evaluate(() => document.activeElement.id);

async function TabTo(page, id) {
    for (let i = 0; i < kTabOrder.length + 1 && (await Focused(page)) !== id; ++i)
        await page.keyboard.press('Tab');
    assert.equal(await Focused(page), id);
}

test('the first stop has the focus; Tab visits the controls in the designed order; the checked radio button is the pair\'s one stop', async () => {
    const page = await Open(browser);
    const visited = [await Focused(page)];
    for (let i = 1; i < kTabOrder.length; ++i) {
        await page.keyboard.press('Tab');
        visited.push(await Focused(page));
    }
    assert.deepEqual(visited, kTabOrder);
    for (let i = kTabOrder.length - 2; i >= 0; --i) {
        await page.keyboard.press('Shift+Tab');
        assert.equal(await Focused(page), kTabOrder[i]);
    }
    await page.keyboard.press('ArrowUp');  // the arrows move the choice within the pair
    assert.equal(await Focused(page), 'RadioButton_yuan');
    assert.equal(await page.isChecked('#RadioButton_yuan'), true);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await Focused(page), 'RadioButton_yuan');
    await ExpectNoPageErrors(page);
});

// The worked example round 500 at 5000 m³/h over 20 m, by keyboard.
const kRound500 = Example('round_500_5000_20m');

test('a calculation by keyboard alone; Enter in a field and Esc do nothing', async () => {
    const page = await Open(browser);
    await page.keyboard.press('ArrowUp');  // round
    await TabTo(page, 'ComboBox_D');
    await page.keyboard.press('Alt+ArrowDown');
    const open = await page.evaluate(() => ({
        expanded: document.getElementById('ComboBox_D').getAttribute('aria-expanded'),
        active: document.getElementById('ComboBox_D').getAttribute('aria-activedescendant'),
        shown: !document.getElementById('ComboBox_D_list').hidden,
    }));
    assert.deepEqual(open, { expanded: 'true', active: 'ComboBox_D_item13', shown: true });  // at "500"
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    assert.equal(await page.inputValue('#ComboBox_D'), '560');
    assert.equal(await page.getAttribute('#ComboBox_D', 'aria-expanded'), 'false');
    // Esc closes the list and keeps the text; typing replaces it with anything.
    await page.keyboard.press('F4');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Escape');
    assert.equal(await page.inputValue('#ComboBox_D'), '560');
    assert.equal(await page.isHidden('#ComboBox_D_list'), true);
    await page.keyboard.press('Control+A');
    await page.keyboard.type(kRound500.entries.ComboBox_D);

    await TabTo(page, 'CheckBox_L');
    await page.keyboard.press('Space');
    assert.equal(await page.isChecked('#CheckBox_L'), true);
    await page.keyboard.press('Tab');
    await page.keyboard.type(kRound500.entries.Edit_InL);
    await page.keyboard.press('Tab');
    await page.keyboard.type(kRound500.entries.Edit_InG);
    await page.keyboard.press('Enter');  // no default button
    await page.keyboard.press('Escape');
    assert.equal(await OpenDialog(page), null);
    assert.deepEqual(await Results(page), Array(9).fill(''));
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.getElementById('Edit_InG').value]),
        ['Edit_InG', kRound500.entries.Edit_InG]);

    await TabTo(page, 'Button_H_cal');
    await page.keyboard.press('Enter');
    assert.deepEqual(await Results(page), kRound500.outcome.results);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');  // 帮助
    assert.equal((await OpenDialog(page)).id, 'Form_help1');
    await page.keyboard.press('Tab');
    assert.equal(await Focused(page), 'Button1');
    await page.keyboard.press('Enter');
    assert.equal(await OpenDialog(page), null);
    assert.equal(await Focused(page), 'Button_H_help');
    assert.deepEqual(await Results(page), kRound500.outcome.results);
    await ExpectNoPageErrors(page);
});

test('the combo boxes\' lists by mouse: the arrow opens and closes, an item is picked', async () => {
    const page = await Open(browser);
    await page.click('#ComboBox_W + .drop');
    assert.equal(await page.isVisible('#ComboBox_W_list'), true);
    assert.equal(await Focused(page), 'ComboBox_W');
    await page.click('#ComboBox_W_item12');
    assert.equal(await page.inputValue('#ComboBox_W'), '2000');
    assert.equal(await page.isHidden('#ComboBox_W_list'), true);
    await page.click('#ComboBox_W + .drop');
    await page.click('#ComboBox_W + .drop');
    assert.equal(await page.isHidden('#ComboBox_W_list'), true);
    await ExpectNoPageErrors(page);
});

test('Tab or Shift+Tab from an open list goes on to the next or previous control, and closes the list', async () => {
    const page = await Open(browser);
    for (const [from, key, to] of [['ComboBox_L', 'Tab', 'ComboBox_W'], ['ComboBox_W', 'Shift+Tab', 'ComboBox_L']]) {
        await page.focus('#' + from);
        await page.keyboard.press('ArrowDown');
        assert.equal(await page.isVisible(`#${from}_list`), true, from);
        await page.keyboard.press(key);
        assert.equal(await Focused(page), to, `${key} from ${from}'s open list`);
        assert.equal(await page.isHidden(`#${from}_list`), true, from);
    }
    await ExpectNoPageErrors(page);
});

// A check box or radio button is 13 px: a focus mark inside it cannot be
// seen. The focus must show around it, beyond its box.
test('the focus shows beyond the box of a radio button and of the check box', async () => {
    const page = await Open(browser);
    const kMargin = 6;      // CSS pixels around the choice that the mark may use
    const kSeen = 20;       // changed pixels outside the box: a mark one can see
    for (const id of ['RadioButton_fang', 'CheckBox_L']) {
        const [box, choice] = await page.evaluate(name => [document.getElementById(name),
            document.getElementById(name).closest('.choice')].map(e => e.getBoundingClientRect().toJSON()), id);
        const clip = { x: choice.x - kMargin, y: choice.y - kMargin, width: choice.width + 2 * kMargin,
            height: choice.height + 2 * kMargin };
        await TabTo(page, id);
        const focused = await Pixels(browser, await page.screenshot({ clip }));
        await page.keyboard.press('Tab');
        const unfocused = await Pixels(browser, await page.screenshot({ clip }));
        let changed = 0;
        for (let y = 0; y < focused.height; ++y) {
            for (let x = 0; x < focused.width; ++x) {
                const inBox = x + clip.x >= box.left - 1 && x + clip.x <= box.right + 1 &&
                    y + clip.y >= box.top - 1 && y + clip.y <= box.bottom + 1;
                if (!inBox && focused.at(x, y).some((v, i) => v !== unfocused.at(x, y)[i]))
                    ++changed;
            }
        }
        assert.ok(changed >= kSeen, `${id}: the focus changes ${changed} pixels beyond its box`);
    }
    await ExpectNoPageErrors(page);
});

// Reading order: each control after the one before it, lower down, or on
// the same line further right (a pixel of rounding either way).
function OutOfReadingOrder(boxes) {
    const kSameLine = 1;
    return boxes.filter((b, i) => i > 0 && !(b.top > boxes[i - 1].top + kSameLine ||
        (Math.abs(b.top - boxes[i - 1].top) <= kSameLine && b.left > boxes[i - 1].left))).map(b => b.name);
}

// The phone's stacked layout: Tab and what a screen reader reads (the
// page's order) follow what is seen, top to bottom; at the desktop size,
// Tab keeps the desktop's order; the page turns from one to the other.
test('on a phone, Tab and the reading order follow what is seen; at the desktop size, the desktop\'s Tab order', async () => {
    const page = await Open(browser, { viewport: kDesktopViewport });
    await page.setViewportSize(kPhoneViewport);
    const box = () => {
        const e = document.activeElement, r = e.closest('.placed').getBoundingClientRect();
        return { name: e.id, top: r.top + scrollY, left: r.left };
    };
    const tabbed = [];
    await page.click('#Form_Duct_caption');  // Tab goes on from the top of the window
    for (let i = 0; i < kTabOrder.length; ++i) {
        await page.keyboard.press('Tab');
        tabbed.push(await page.evaluate(box));
    }
    assert.deepEqual(OutOfReadingOrder(tabbed), [], `Tab: ${tabbed.map(b => b.name)}`);
    assert.deepEqual([...tabbed.map(b => b.name)].sort(), [...kTabOrder].sort());
    const read = await page.evaluate(() => [...document.querySelectorAll('#Form_Duct .placed:not(.group):not(.panel)')]
        .map(e => { const r = e.getBoundingClientRect(); return { name: e.id || e.querySelector('[id]').id, top: r.top + scrollY, left: r.left }; }));
    assert.deepEqual(OutOfReadingOrder(read), [], `read: ${read.map(b => b.name)}`);

    await page.setViewportSize(kDesktopViewport);
    await page.focus('#' + kTabOrder[0]);
    const visited = [await Focused(page)];
    for (let i = 1; i < kTabOrder.length; ++i) {
        await page.keyboard.press('Tab');
        visited.push(await Focused(page));
    }
    assert.deepEqual(visited, kTabOrder);
    await ExpectNoPageErrors(page);
});
