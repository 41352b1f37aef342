'use strict';
// The window by keyboard alone: the Tab order, the radio pair's one tab
// stop, the combo boxes' lists, the check box, and no default button.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { Launch, Open, Results, Rendered, OpenDialog, ExpectNoPageErrors, design, MainControl } = require('./page.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

// The description's Tab order; of the radio pair, only the checked one is a stop.
const kTabOrder = design.main.tabOrder.filter(name => MainControl(name).kind !== 'radio' || MainControl(name).checked);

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
    await page.keyboard.type('500');

    await TabTo(page, 'CheckBox_L');
    await page.keyboard.press('Space');
    assert.equal(await page.isChecked('#CheckBox_L'), true);
    await page.keyboard.press('Tab');
    await page.keyboard.type('20');
    await page.keyboard.press('Tab');
    await page.keyboard.type('5000');
    await page.keyboard.press('Enter');  // no default button
    await page.keyboard.press('Escape');
    assert.equal(await OpenDialog(page), null);
    assert.deepEqual(await Results(page), Array(9).fill(''));
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.getElementById('Edit_InG').value]),
        ['Edit_InG', '5000']);

    await TabTo(page, 'Button_H_cal');
    await page.keyboard.press('Enter');
    const numbers = ['7.10', '5000.00', '1.06', '0.11', '21.17', '2.16', '500.00', '', ''];
    assert.deepEqual(await Results(page), Rendered(numbers));
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');  // 帮助
    assert.equal((await OpenDialog(page)).id, 'Form_help1');
    await page.keyboard.press('Tab');
    assert.equal(await Focused(page), 'Button1');
    await page.keyboard.press('Enter');
    assert.equal(await OpenDialog(page), null);
    assert.equal(await Focused(page), 'Button_H_help');
    assert.deepEqual(await Results(page), Rendered(numbers));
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
