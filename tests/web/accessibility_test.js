'use strict';
// What the browser's accessibility tree tells a screen reader of each
// control (read through the DevTools protocol): its role and name as on the
// desktop, its value, its state; results and 出界 announced; the dialogs modal. Names
// come with their blanks collapsed, as the browser computes every name.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { Launch, Open, Enter, Example, design, kMain, kHelp, kHelpLines, MainControl } = require('./page.js');

let browser;
before(async () => { browser = await Launch(); });
after(() => browser.close());

// The accessibility node of each element by its id: role, name, value and
// the properties that say its state.
async function AccessibilityOf(page, ids) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Accessibility.enable');
    const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
    const nodes = {};
    for (const id of ids) {
        const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#' + id });
        const { nodes: [node] } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
        const properties = Object.fromEntries((node.properties || []).map(p => [p.name, p.value.value]));
        nodes[id] = { role: node.role.value, name: node.name ? node.name.value : '',
            ...(node.value ? { value: node.value.value } : {}), properties, description: node.description?.value };
    }
    await cdp.detach();
    return nodes;
}

// A name as the browser computes it: runs of blanks collapsed, trimmed.
const Collapsed = text => text.replace(/\s+/g, ' ').trim();

// The name a screen reader is told of a control, by the description: a
// field's is its label's caption, or that of the choice that stands for it.
function DesignedName(control) {
    if (control.namedBy)
        return Collapsed(MainControl(control.namedBy).caption);
    if (['edit', 'combo'].includes(control.kind))
        return Collapsed(kMain.controls.find(c => c.buddy === control.name).caption);
    return Collapsed(control.caption);
}

const kRoles = { group: 'group', radio: 'radio', check: 'checkbox', combo: 'combobox', edit: 'textbox', button: 'button' };

// Every control with a role, and the value each has after the worked
// example round 500 at 5000 m³/h over 20 m: its texts, and its results.
const kRound500 = Example('round_500_5000_20m');
const kValues = Object.fromEntries([
    ...Object.entries(kRound500.entries).filter(([, value]) => typeof value === 'string'),
    ...design.resultControls.map((name, i) => [name, kRound500.outcome.results[i].trim()])]);
const kMainControls = kMain.controls.filter(c => kRoles[c.kind])
    .map(c => [c.name, kRoles[c.kind], DesignedName(c), kValues[c.name]]);

test('every control of the main window: its role, its name as on the desktop, its value and state', async () => {
    const page = await Open(browser);
    await Enter(page, kRound500.entries);
    await page.click('#Button_H_cal');
    const nodes = await AccessibilityOf(page, kMainControls.map(([id]) => id));
    for (const [id, role, name, value] of kMainControls) {
        const node = nodes[id];
        assert.deepEqual([node.role, node.name], [role, name], id);
        if (value !== undefined)
            assert.equal((node.value || '').trim(), value, id);
    }
    assert.equal(nodes.RadioButton_yuan.properties.checked, 'true');
    assert.equal(nodes.RadioButton_fang.properties.checked, 'false');
    assert.equal(nodes.CheckBox_L.properties.checked, 'true');
    assert.equal(nodes.ComboBox_D.properties.expanded, false);
    await page.click('#ComboBox_D + .drop');
    const open = await AccessibilityOf(page, ['ComboBox_D', 'ComboBox_D_list', 'ComboBox_D_item13']);
    assert.equal(open.ComboBox_D.properties.expanded, true);
    assert.deepEqual([open.ComboBox_D_list.role, open.ComboBox_D_list.name], ['listbox', DesignedName(MainControl('ComboBox_D'))]);
    assert.deepEqual([open.ComboBox_D_item13.role, open.ComboBox_D_item13.name, open.ComboBox_D_item13.properties.selected],
        ['option', '500', true]);
});

// The texts a live region is given, in order, as a screen reader hears them.
async function RecordAnnouncements(page) {
    await page.evaluate(() => {
        window.announced = [];
        const region = document.querySelector('[role="status"]');
        new MutationObserver(() => region.textContent && window.announced.push(region.textContent))
            .observe(region, { childList: true, characterData: true, subtree: true });
    });
}
const Announced = (page, count) => page.waitForFunction(n => window.announced.length >= n, count)
    .then(() => page.evaluate(() => window.announced));

test('a calculation\'s results are announced, and 出界 each time, which leaves the field its name', async () => {
    const page = await Open(browser);
    await RecordAnnouncements(page);
    const region = await page.evaluate(() => document.querySelector('[role="status"]').id);
    const rect200 = Example('rect_200x200_1000');
    await Enter(page, rect200.entries);
    await page.click('#Button_H_cal');
    // Each result that has a value, with its label's caption, in writing order.
    const results = design.resultControls.map((name, i) => [name, rect200.outcome.results[i].trim()])
        .filter(([, text]) => text).map(([name, text]) => `${kMain.controls.find(c => c.buddy === name).caption} ${text}`)
        .join('，');
    assert.deepEqual(await Announced(page, 1), [results]);
    await page.check('#RadioButton_yuan');
    await page.fill('#ComboBox_D', '100');
    await page.fill('#Edit_InG', '0.01');
    await page.click('#Button_H_cal');
    await Announced(page, 2);
    await page.click('#Button_H_cal');  // the same mark again is read again
    assert.deepEqual(await Announced(page, 3), [results, '出界', '出界']);
    assert.equal(await page.textContent('#Label9'), '出界');
    const nodes = await AccessibilityOf(page, ['Edit_W', region]);
    assert.equal(nodes.Edit_W.name, DesignedName(MainControl('Edit_W')));
    assert.deepEqual([nodes[region].role, nodes[region].properties.live], ['status', 'polite']);
    await page.fill('#ComboBox_D', '500');
    await page.fill('#Edit_InG', '5000');
    await page.click('#Button_H_cal');
    assert.match((await Announced(page, 4))[3], /^流速\(m\/s\) 7\.10，/);
});

test('the dialogs are modal, named by their captions, described by their messages', async () => {
    const page = await Open(browser);
    await page.click('#Button_H_cal');
    const message = await AccessibilityOf(page, ['StopMessageBox', 'StopMessageBox_OK', 'Form_Duct']);
    assert.deepEqual([message.StopMessageBox.role, message.StopMessageBox.name, message.StopMessageBox.description,
        message.StopMessageBox.properties.modal], ['alertdialog', design.errorKindCaption, '请输入风量！', true]);
    assert.deepEqual([message.StopMessageBox_OK.role, message.StopMessageBox_OK.name, message.StopMessageBox_OK.properties.focused],
        ['button', design.okCaption, true]);
    await page.keyboard.press('Enter');
    await page.click('#Button_H_help');
    const help = await AccessibilityOf(page, ['Form_help1', 'memo1', 'Button1']);
    assert.deepEqual([help.Form_help1.role, help.Form_help1.name, help.Form_help1.properties.modal], ['dialog', kHelp.caption, true]);
    assert.deepEqual([help.memo1.role, help.memo1.properties.readonly, help.memo1.properties.multiline], ['textbox', true, true]);
    assert.ok(help.memo1.value.includes(kHelpLines[design.helpTitleLine].trim()));
    assert.deepEqual([help.Button1.role, help.Button1.name], ['button', kHelp.controls.find(c => c.name === 'Button1').caption]);
});
