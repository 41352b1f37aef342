'use strict';
// What the browser's accessibility tree tells a screen reader of each
// control (read through the DevTools protocol): its role and name as on the
// desktop, its value, its state; 出界 announced; the dialogs modal. Names
// come with their blanks collapsed, as the browser computes every name.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const { Launch, Open } = require('./page.js');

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

const kMainControls = [
    ['GroupBox1', 'group', '通风管道阻力计算'],
    ['GroupBox3', 'group', '数据输入'],
    ['GroupBox4', 'group', '计算结果'],
    ['RadioButton_yuan', 'radio', '圆形管 直径(mm)'],
    ['RadioButton_fang', 'radio', '矩形管'],
    ['ComboBox_L', 'combobox', '长度(mm)', '200'],
    ['ComboBox_W', 'combobox', '宽度(mm)', '200'],
    ['ComboBox_D', 'combobox', '圆形管 直径(mm)', '500'],
    ['CheckBox_L', 'checkbox', '管段长度(m)'],
    ['Edit_InL', 'textbox', '管段长度(m)', '20'],
    ['Edit_InG', 'textbox', '风量(m3/h)', '5000'],
    ['Edit_V', 'textbox', '流速(m/s)', '7.10'],
    ['Edit_G', 'textbox', '风量(m3/h)', '5000.00'],
    ['Edit_D', 'textbox', '圆管管径(mm)', '500.00'],
    ['Edit_L', 'textbox', '方管边长(mm)', ''],
    ['Edit_W', 'textbox', '方管边宽(mm)', ''],
    ['Edit_Z1', 'textbox', '比摩阻(Pa/m)', '1.06'],
    ['Edit_Z2', 'textbox', '比摩阻(mmH2O/m)', '0.11'],
    ['Edit_ZZ1', 'textbox', '总阻力(Pa)', '21.17'],
    ['Edit_ZZ2', 'textbox', '总阻力(mmH2O)', '2.16'],
    ['Button_H_cal', 'button', '计算'],
    ['Button_H_quit', 'button', '退出'],
    ['Button_H_help', 'button', '帮助'],
];

test('every control of the main window: its role, its name as on the desktop, its value and state', async () => {
    const page = await Open(browser);
    await page.check('#RadioButton_yuan');
    await page.check('#CheckBox_L');
    await page.fill('#Edit_InL', '20');
    await page.fill('#Edit_InG', '5000');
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
    assert.deepEqual([open.ComboBox_D_list.role, open.ComboBox_D_list.name], ['listbox', '圆形管 直径(mm)']);
    assert.deepEqual([open.ComboBox_D_item13.role, open.ComboBox_D_item13.name, open.ComboBox_D_item13.properties.selected],
        ['option', '500', true]);
});

test('出界 renames its field and is announced', async () => {
    const page = await Open(browser);
    await page.check('#RadioButton_yuan');
    await page.fill('#ComboBox_D', '100');
    await page.fill('#Edit_InG', '0.01');
    await page.click('#Button_H_cal');
    const nodes = await AccessibilityOf(page, ['Label9', 'Edit_W']);
    assert.equal(nodes.Edit_W.name, '出界');
    assert.equal(nodes.Label9.properties.live, 'polite');  // a change of its text is read out
});

test('the dialogs are modal, named by their captions, described by their messages', async () => {
    const page = await Open(browser);
    await page.click('#Button_H_cal');
    const message = await AccessibilityOf(page, ['StopMessageBox', 'StopMessageBox_OK', 'Form_Duct']);
    assert.deepEqual([message.StopMessageBox.role, message.StopMessageBox.name, message.StopMessageBox.description,
        message.StopMessageBox.properties.modal], ['alertdialog', 'Error', '请输入风量！', true]);
    assert.deepEqual([message.StopMessageBox_OK.role, message.StopMessageBox_OK.name, message.StopMessageBox_OK.properties.focused],
        ['button', 'OK', true]);
    await page.keyboard.press('Enter');
    await page.click('#Button_H_help');
    const help = await AccessibilityOf(page, ['Form_help1', 'memo1', 'Button1']);
    assert.deepEqual([help.Form_help1.role, help.Form_help1.name, help.Form_help1.properties.modal], ['dialog', '帮助', true]);
    assert.deepEqual([help.memo1.role, help.memo1.properties.readonly, help.memo1.properties.multiline], ['textbox', true, true]);
    assert.match(help.memo1.value, /通风管道阻力计算说明/);
    assert.deepEqual([help.Button1.role, help.Button1.name], ['button', '退出']);
});
