'use strict';
// The main window 通风管道阻力计算 and its help window in the page, over the
// calculation core compiled to WebAssembly (core_entry.cpp). The build puts
// the core's glue (DuctCore) and its binary (kCoreWasmBase64) before this.
// Every text a user enters is data: it is set as a value or as textContent,
// never parsed as markup.

const kCaption = '通风管道阻力计算';
const kLabel9Caption = '方管边宽(mm)';
const kPageFileName = '@PAGE_FILE_NAME@';  // the name the page is built with

const kRoundDiameters = ['100', '120', '140', '160', '180', '200', '220', '250', '280', '320', '360', '400', '450',
    '500', '560', '630', '700', '800', '900', '1000', '1120', '1250', '1400', '1600', '1800', '2000'];
const kRectangleSides = ['120', '160', '200', '250', '320', '400', '500', '630', '800', '1000', '1250', '1600', '2000'];

// The help text, line by line: broken by hand to fit the text area; the
// blanks are part of the text.
const kHelpLines = [
    '       ',
    '        通风管道阻力计算说明',
    '',
    '1.计算方法：',
    '    根据Vorandel编《使用供暖空调设计',
    '手册》提供的方法计算。',
    '2.数据输入：',
    '    风管尺寸：输入圆管直径和矩形管',
    '的边长。    ',
    '    风量：风管内的风量。',
    '    风管长度：如果给出风管长度，它',
    '将计算该管段的总阻力。',
    '3.结果输出：',
    '    数据输入完成后，按“计算”按扭',
    '，在结果输出栏将给出计算结果。',
    '    欢迎大家使用，有什么建议和意见',
    '，请与我联系。',
    '    作者：Kestrume',
    '\u3000\u3000E_mail：kestrume@example.com',
];

// The main window's controls in Tab order, each label just before the field
// it names (its buddy), so that a screen reader reads them in pairs.
// Places are design pixels relative to the parent: [left, top, width, height];
// `narrow` is [row, column] in a phone's stacked layout.
const kControls = [
    {name: 'GroupBox1', kind: 'group', parent: 'Form_Duct', place: [8, 8, 745, 329], caption: kCaption},
    {name: 'GroupBox3', kind: 'group', parent: 'GroupBox1', place: [8, 24, 345, 240], caption: '数据输入', narrow: [1, '1 / -1']},
    {name: 'Panel1', kind: 'panel', parent: 'GroupBox3', place: [8, 20, 329, 117], narrow: [1, '1 / -1']},
    {name: 'RadioButton_yuan', kind: 'radio', parent: 'Panel1', place: [16, 13, 169, 17], caption: '圆形管  直径(mm)', narrow: [1, 1]},
    {name: 'RadioButton_fang', kind: 'radio', parent: 'Panel1', place: [16, 44, 81, 17], caption: '矩形管  ', checked: true, narrow: [2, '1 / -1']},
    {name: 'Label4', kind: 'label', parent: 'Panel1', place: [105, 44, 72, 18], caption: '长度(mm)', buddy: 'ComboBox_L', narrow: [3, 1]},
    {name: 'ComboBox_L', kind: 'combo', parent: 'Panel1', place: [192, 42, 129, 26], items: kRectangleSides, text: '200', narrow: [3, 2]},
    {name: 'Label7', kind: 'label', parent: 'Panel1', place: [105, 77, 72, 18], caption: '宽度(mm)', buddy: 'ComboBox_W', narrow: [4, 1]},
    {name: 'ComboBox_W', kind: 'combo', parent: 'Panel1', place: [192, 76, 129, 26], items: kRectangleSides, text: '200', narrow: [4, 2]},
    // Named by the radio button that stands for it.
    {name: 'ComboBox_D', kind: 'combo', parent: 'Panel1', place: [192, 9, 129, 26], items: kRoundDiameters, text: '500', namedBy: 'RadioButton_yuan', narrow: [1, 2]},
    {name: 'CheckBox_L', kind: 'check', parent: 'GroupBox3', place: [24, 187, 120, 17], caption: '管段长度(m)', narrow: [3, 1]},
    {name: 'Edit_InL', kind: 'edit', parent: 'GroupBox3', place: [144, 184, 185, 26], namedBy: 'CheckBox_L', narrow: [3, 2]},
    {name: 'Label8', kind: 'label', parent: 'GroupBox3', place: [45, 153, 90, 18], caption: '风量(m3/h)', buddy: 'Edit_InG', narrow: [2, 1]},
    {name: 'Edit_InG', kind: 'edit', parent: 'GroupBox3', place: [144, 150, 185, 26], narrow: [2, 2]},
    {name: 'GroupBox4', kind: 'group', parent: 'GroupBox1', place: [368, 24, 369, 297], caption: '计算结果', narrow: [2, '1 / -1']},
    {name: 'Label5', kind: 'label', parent: 'GroupBox4', place: [16, 173, 108, 18], caption: '比摩阻(Pa/m)', buddy: 'Edit_Z1', narrow: [6, 1]},
    {name: 'Edit_Z1', kind: 'edit', parent: 'GroupBox4', place: [152, 162, 209, 26], narrow: [6, 2]},
    {name: 'Label3', kind: 'label', parent: 'GroupBox4', place: [16, 54, 90, 18], caption: '风量(m3/h)', buddy: 'Edit_G', narrow: [2, 1]},
    {name: 'Edit_G', kind: 'edit', parent: 'GroupBox4', place: [152, 43, 209, 26], narrow: [2, 2]},
    {name: 'Label6', kind: 'label', parent: 'GroupBox4', place: [16, 233, 90, 18], caption: '总阻力(Pa)', buddy: 'Edit_ZZ1', narrow: [8, 1]},
    {name: 'Edit_ZZ1', kind: 'edit', parent: 'GroupBox4', place: [152, 222, 209, 26], narrow: [8, 2]},
    {name: 'Label10', kind: 'label', parent: 'GroupBox4', place: [16, 203, 135, 18], caption: '比摩阻(mmH2O/m)', buddy: 'Edit_Z2', narrow: [7, 1]},
    {name: 'Edit_Z2', kind: 'edit', parent: 'GroupBox4', place: [152, 192, 209, 26], narrow: [7, 2]},
    {name: 'Label11', kind: 'label', parent: 'GroupBox4', place: [16, 263, 117, 18], caption: '总阻力(mmH2O)', buddy: 'Edit_ZZ2', narrow: [9, 1]},
    {name: 'Edit_ZZ2', kind: 'edit', parent: 'GroupBox4', place: [152, 252, 209, 26], narrow: [9, 2]},
    {name: 'Label1', kind: 'label', parent: 'GroupBox4', place: [16, 84, 108, 18], caption: '圆管管径(mm)', buddy: 'Edit_D', narrow: [3, 1]},
    {name: 'Edit_D', kind: 'edit', parent: 'GroupBox4', place: [152, 73, 209, 26], narrow: [3, 2]},
    {name: 'Label2', kind: 'label', parent: 'GroupBox4', place: [16, 25, 81, 18], caption: '流速(m/s)', buddy: 'Edit_V', narrow: [1, 1]},
    {name: 'Edit_V', kind: 'edit', parent: 'GroupBox4', place: [152, 14, 209, 26], narrow: [1, 2]},
    {name: 'Label12', kind: 'label', parent: 'GroupBox4', place: [16, 114, 108, 18], caption: '方管边长(mm)', buddy: 'Edit_L', narrow: [4, 1]},
    {name: 'Edit_L', kind: 'edit', parent: 'GroupBox4', place: [152, 103, 209, 26], narrow: [4, 2]},
    // "出界" is announced when it takes this label's place.
    {name: 'Label9', kind: 'label', parent: 'GroupBox4', place: [16, 144, 108, 18], caption: kLabel9Caption, buddy: 'Edit_W', live: true, narrow: [5, 1]},
    {name: 'Edit_W', kind: 'edit', parent: 'GroupBox4', place: [152, 133, 209, 26], narrow: [5, 2]},
    {name: 'Button_H_cal', kind: 'button', parent: 'GroupBox1', place: [96, 288, 80, 25], caption: '计算', narrow: [3, 1]},
    {name: 'Button_H_quit', kind: 'button', parent: 'GroupBox1', place: [184, 288, 80, 25], caption: '退出', narrow: [3, 2]},
    {name: 'Button_H_help', kind: 'button', parent: 'GroupBox1', place: [272, 288, 80, 25], caption: '帮助', narrow: [3, 3]},
];

// The result fields in the order the calculate command gives their texts.
const kResultEdits = ['Edit_V', 'Edit_G', 'Edit_Z1', 'Edit_Z2', 'Edit_ZZ1', 'Edit_ZZ2', 'Edit_D', 'Edit_L', 'Edit_W'];

function Element(tag, properties = {}, ...children) {
    const e = document.createElement(tag);
    for (const [key, value] of Object.entries(properties)) {
        if (key === 'text')
            e.textContent = value;
        else
            e.setAttribute(key, value);
    }
    e.append(...children);
    return e;
}

function SvgElement(tag, attributes) {
    const e = document.createElementNS('http://www.w3.org/2000/svg', tag);
    for (const [key, value] of Object.entries(attributes))
        e.setAttribute(key, value);
    return e;
}

// The main window's icon, drawn as the desktop draws it on a 32-pixel grid:
// a dark grey gear of 12 teeth, a light grey disc with a white highlight on
// its upper left, a dark grey hub.
function WindowIcon() {
    const kTeeth = 12;
    const [centre, outer, inner] = [15.5, 15, 12];
    const points = [];
    for (let i = 0; i < kTeeth * 4; ++i) {
        const r = i % 4 < 2 ? outer : inner;  // two points on a tooth, two in a gap
        const angle = i * 2 * Math.PI / (kTeeth * 4);
        points.push(`${centre + r * Math.cos(angle)},${centre + r * Math.sin(angle)}`);
    }
    const icon = SvgElement('svg', {viewBox: '0 0 32 32', class: 'icon', 'aria-hidden': 'true'});
    icon.append(
        SvgElement('polygon', {points: points.join(' '), fill: '#808080', stroke: '#000'}),
        SvgElement('circle', {cx: centre, cy: centre, r: 10, fill: '#c0c0c0', stroke: '#000'}),
        SvgElement('path', {d: 'M20.8 10.2A7.5 7.5 0 0 0 10.2 20.8', fill: 'none', stroke: '#fff'}),
        SvgElement('circle', {cx: centre, cy: centre, r: 3, fill: '#808080', stroke: '#000'}));
    return icon;
}

// A title bar: the caption, and the close button that the title bar's
// close command stands for (the mouse's only: it is not a Tab stop).
function CaptionBar(headingTag, id, caption, onClose) {
    const close = Element('button', {type: 'button', tabindex: '-1', 'aria-label': '关闭', text: '×'});
    close.addEventListener('click', onClose);
    return Element('div', {class: 'caption-bar'}, Element(headingTag, {id, text: caption}), close);
}

// The decimal separator of the browser's language, by the desktop's rule:
// one character the number texts can use, else a full stop.
function DecimalSeparator(core) {
    const part = new Intl.NumberFormat().formatToParts(1.5).find(p => p.type === 'decimal');
    const code = part && part.value.length === 1 ? part.value.charCodeAt(0) : 0;
    return code <= 0xff && core._duct_usable_separator(code) ? part.value : '.';
}

// The application title from the page's file name, as the desktop forms it
// from the executable's: cut at the first ".", every character after the
// first in lower case ("DuctCalc.html" -> "Ductcalc"). An address that names
// a folder, not a file, is taken for the page's own name.
function ApplicationTitle(path) {
    const file = decodeURIComponent(path.slice(path.lastIndexOf('/') + 1)) || kPageFileName;
    const name = file.split('.')[0];
    return name.slice(0, 1) + name.slice(1).toLowerCase();
}

// The text of the application error box: the message with "." appended when
// its last character sorts after ".".
function ErrorBoxText(message) {
    return message !== '' && message.charCodeAt(message.length - 1) > '.'.charCodeAt(0) ? message + '.' : message;
}

// The calculate command of the core: the entries as texts in, the outcome as
// outcome_json.h describes it out. Each text goes in as its UTF-8 bytes with
// their count, whatever characters it holds.
function RunCalculation(core, request, separator) {
    const texts = [request.diameter, request.sideLength, request.sideWidth, request.flow, request.segment];
    const buffers = texts.map(text => {
        const length = core.lengthBytesUTF8(text);
        const pointer = core._malloc(length + 1);
        core.stringToUTF8(text, pointer, length + 1);
        return [pointer, length];
    });
    try {
        const [d, l, w, g, s] = buffers;
        const json = core._duct_run(request.round ? 1 : 0, d[0], d[1], l[0], l[1], w[0], w[1], g[0], g[1],
            request.segmentOn ? 1 : 0, s[0], s[1], separator.charCodeAt(0));
        return JSON.parse(core.UTF8ToString(json));
    } finally {
        for (const [pointer] of buffers)
            core._free(pointer);
    }
}

// Shows a dialog modally with the focus on `focus`, and gives the focus back
// to where it was when the dialog closes.
function ShowModal(dialog, focus) {
    const opener = document.activeElement;
    dialog.addEventListener('close', () => opener && opener.focus(), {once: true});
    dialog.showModal();
    focus.focus();
}

// An editable drop-down combo box, as the WAI-ARIA combobox pattern has it:
// any text may be typed; Down, Alt+Down or F4 opens the list, Up and Down
// move through it, Enter picks, Esc closes it; a click on the arrow opens
// or closes it, a click on an item picks it.
function ComboBox(control) {
    const listId = control.name + '_list';
    const labelledBy = NameOf(control);
    const input = Element('input', {id: control.name, type: 'text', role: 'combobox', autocomplete: 'off',
        spellcheck: 'false', 'aria-autocomplete': 'none', 'aria-expanded': 'false', 'aria-controls': listId,
        'aria-labelledby': labelledBy});
    input.value = control.text;
    const drop = Element('button', {type: 'button', class: 'drop', tabindex: '-1', 'aria-labelledby': labelledBy,
        'aria-controls': listId, 'aria-expanded': 'false'});
    const list = Element('ul', {id: listId, role: 'listbox', 'aria-labelledby': labelledBy});
    list.hidden = true;
    const options = control.items.map((item, i) =>
        Element('li', {id: `${control.name}_item${i}`, role: 'option', 'aria-selected': 'false', text: item}));
    list.append(...options);
    let active = -1;

    const highlight = index => {
        if (active >= 0)
            options[active].setAttribute('aria-selected', 'false');
        active = index;
        if (active < 0) {
            input.removeAttribute('aria-activedescendant');
            return;
        }
        options[active].setAttribute('aria-selected', 'true');
        input.setAttribute('aria-activedescendant', options[active].id);
        options[active].scrollIntoView({block: 'nearest'});
    };
    const isOpen = () => !list.hidden;
    const open = () => {
        list.hidden = false;
        input.setAttribute('aria-expanded', 'true');
        drop.setAttribute('aria-expanded', 'true');
        highlight(control.items.indexOf(input.value));
    };
    const close = () => {
        highlight(-1);
        list.hidden = true;
        input.setAttribute('aria-expanded', 'false');
        drop.setAttribute('aria-expanded', 'false');
    };
    const pick = index => {
        input.value = control.items[index];
        close();
    };

    input.addEventListener('keydown', event => {
        const key = event.key;
        if (!isOpen()) {
            if (key === 'ArrowDown' || key === 'F4') {
                open();
                event.preventDefault();
            }
            return;
        }
        if (key === 'ArrowDown' || key === 'ArrowUp') {
            const step = key === 'ArrowDown' ? 1 : -1;
            if (event.altKey)
                close();
            else
                highlight(Math.min(Math.max(active + step, 0), options.length - 1));
        } else if (key === 'Enter' && active >= 0) {
            pick(active);
        } else if (key === 'Escape' || key === 'F4' || (key === 'Enter' && active < 0)) {
            close();
        } else {
            return;
        }
        event.preventDefault();
    });
    input.addEventListener('blur', close);
    // Clicks on the arrow and the items leave the focus in the text.
    drop.addEventListener('mousedown', event => event.preventDefault());
    list.addEventListener('mousedown', event => event.preventDefault());
    drop.addEventListener('click', () => {
        input.focus();
        if (isOpen())
            close();
        else
            open();
    });
    list.addEventListener('click', event => {
        const index = options.indexOf(event.target);
        if (index >= 0)
            pick(index);
    });
    return Element('div', {class: 'combo placed'}, input, drop, list);
}

// The id of what names a field: the caption of the control it stands for,
// else its label.
function NameOf(field) {
    return field.namedBy ? field.namedBy + '_name' : kControls.find(c => c.buddy === field.name).name;
}

// A radio button or check box: the box, and its caption as its label.
function Choice(control, type) {
    const box = Element('input', {id: control.name, type});
    if (type === 'radio')
        box.name = 'shape';
    box.checked = Boolean(control.checked);
    const caption = control.caption.trimEnd();
    const name = Element('span', {id: control.name + '_name', text: caption});
    if (caption !== control.caption)
        name.append(Element('span', {class: 'trailing', text: control.caption.slice(caption.length)}));
    return Element('label', {class: 'choice placed'}, box, name);
}

function MakeControl(control) {
    switch (control.kind) {
    case 'group':
        return Element('div', {id: control.name, class: 'group placed', role: 'group',
            'aria-labelledby': control.name + '_name'},
        Element('span', {id: control.name + '_name', class: 'title', text: control.caption}));
    case 'panel':
        return Element('div', {id: control.name, class: 'panel placed'});
    case 'radio':
        return Choice(control, 'radio');
    case 'check':
        return Choice(control, 'checkbox');
    case 'combo':
        return ComboBox(control);
    case 'label': {
        const label = Element('label', {id: control.name, class: 'label placed', for: control.buddy,
            text: control.caption});
        if (control.live)
            label.setAttribute('aria-live', 'polite');
        return label;
    }
    case 'edit':
        return Element('input', {id: control.name, class: 'edit placed', type: 'text', autocomplete: 'off',
            spellcheck: 'false', 'aria-labelledby': NameOf(control)});
    case 'button':
        return Element('button', {id: control.name, class: 'push placed', type: 'button', text: control.caption});
    }
    throw new Error('no such control kind: ' + control.kind);
}

// The modal message box: caption, stop icon, text and "OK"; Esc closes it
// as "OK" does.
function MakeMessageBox() {
    const icon = SvgElement('svg', {viewBox: '0 0 32 32', 'aria-hidden': 'true'});
    icon.append(SvgElement('circle', {cx: 16, cy: 16, r: 15, fill: '#d00000', stroke: '#800000'}),
        SvgElement('path', {d: 'M10 10 22 22M22 10 10 22', stroke: '#fff', 'stroke-width': 3}));

    const dialog = Element('dialog', {id: 'StopMessageBox', role: 'alertdialog',
        'aria-labelledby': 'StopMessageBox_caption', 'aria-describedby': 'StopMessageBox_text'});
    const ok = Element('button', {id: 'StopMessageBox_OK', class: 'push', type: 'button', text: 'OK'});
    ok.addEventListener('click', () => dialog.close());
    dialog.append(CaptionBar('h2', 'StopMessageBox_caption', '', () => dialog.close()),
        Element('div', {class: 'message'}, icon, Element('p', {id: 'StopMessageBox_text'})),
        Element('div', {class: 'buttons'}, ok));
    return dialog;
}

// The help window: the text, read-only but selectable, and "退出". Only
// "退出" and the title bar close it; Esc does nothing.
function MakeHelpWindow() {
    const dialog = Element('dialog', {id: 'Form_help1', 'aria-labelledby': 'Form_help1_caption'});
    const memo = Element('textarea', {id: 'memo1', class: 'placed', readonly: '', 'aria-labelledby': 'Form_help1_caption'});
    memo.style.cssText = '--x: 8; --y: 8; --w: 337; --h: 369';
    memo.value = kHelpLines.join('\n');
    const button = Element('button', {id: 'Button1', class: 'push placed', type: 'button', text: '退出'});
    button.style.cssText = '--x: 120; --y: 384; --w: 97; --h: 25';
    button.addEventListener('click', () => dialog.close());
    dialog.addEventListener('cancel', event => event.preventDefault());
    dialog.addEventListener('keydown', event => {
        if (event.key === 'Escape')
            event.preventDefault();
    });
    dialog.append(CaptionBar('h2', 'Form_help1_caption', '帮助', () => dialog.close()),
        Element('div', {class: 'client'}, memo, button));
    return dialog;
}

// Builds the program's windows in their initial state, as a start of the
// desktop program does, and wires their buttons.
function Start(core) {
    // The browser's locale is read once, after the window is ready for
    // input: the first use of Intl loads its locale data, tens of
    // milliseconds that would otherwise delay the start.
    let separator = null;
    const Separator = () => separator || (separator = DecimalSeparator(core));
    setTimeout(Separator);
    const title = ApplicationTitle(location.pathname);
    const ended = document.getElementById('Ended');
    if (ended)
        ended.remove();

    const client = Element('div', {class: 'client'});
    const captionBar = CaptionBar('h1', 'Form_Duct_caption', kCaption, () => Button_H_quitClick());
    captionBar.prepend(WindowIcon());
    const form = Element('main', {id: 'Form_Duct', class: 'window', 'aria-labelledby': 'Form_Duct_caption'},
        captionBar, client);
    const parents = {Form_Duct: client};
    for (const control of kControls) {
        const element = MakeControl(control);
        const [x, y, w, h] = control.place;
        element.style.cssText = `--x: ${x}; --y: ${y}; --w: ${w}; --h: ${h}`;
        if (control.narrow) {
            element.style.setProperty('--row', control.narrow[0]);
            element.style.setProperty('--col', control.narrow[1]);
        }
        parents[control.parent].append(element);
        parents[control.name] = element;
    }
    const messageBox = MakeMessageBox();
    const helpWindow = MakeHelpWindow();
    document.body.append(form, messageBox, helpWindow);
    const control = name => document.getElementById(name);

    const ShowStopMessage = (caption, text) => {
        control('StopMessageBox_caption').textContent = caption;
        control('StopMessageBox_text').textContent = text;
        ShowModal(messageBox, control('StopMessageBox_OK'));
    };

    const Request = () => ({
        round: control('RadioButton_yuan').checked,
        diameter: control('ComboBox_D').value,
        sideLength: control('ComboBox_L').value,
        sideWidth: control('ComboBox_W').value,
        flow: control('Edit_InG').value,
        segmentOn: control('CheckBox_L').checked,
        segment: control('Edit_InL').value,
    });

    const Button_H_calClick = () => {
        const outcome = RunCalculation(core, Request(), Separator());
        if (outcome.results) {
            kResultEdits.forEach((name, i) => {
                const edit = control(name);
                edit.value = outcome.results[i];
                edit.scrollLeft = 0;  // shown from the left
            });
            control('Label9').textContent = kLabel9Caption;  // a good result clears an earlier "出界"
        } else if (outcome.stop === 'NoConvergence') {
            control('Label9').textContent = outcome.message;
        } else if (outcome.stop) {
            ShowStopMessage('Error', outcome.message);
        } else {
            ShowStopMessage(title, ErrorBoxText(outcome.message));
        }
    };

    // The program ends: the page closes where the browser lets it, else it
    // says so and offers a fresh start.
    const Button_H_quitClick = () => {
        window.close();
        if (window.closed)
            return;
        for (const shown of [form, messageBox, helpWindow])
            shown.remove();
        const again = Element('button', {id: 'Restart', class: 'push', type: 'button', text: '重新启动'});
        again.addEventListener('click', () => Start(core));
        document.body.append(Element('section', {id: 'Ended', class: 'window', 'aria-labelledby': 'Ended_text'},
            Element('p', {id: 'Ended_text', text: `${kCaption}已退出。`}), again));
        again.focus();
    };

    const Button_H_helpClick = () => {
        const memo = control('memo1');
        ShowModal(helpWindow, memo);
        memo.setSelectionRange(0, 0);
        memo.scrollTop = 0;
    };

    control('Button_H_cal').addEventListener('click', Button_H_calClick);
    control('Button_H_quit').addEventListener('click', Button_H_quitClick);
    control('Button_H_help').addEventListener('click', Button_H_helpClick);
    control(kControls.find(c => c.checked).name).focus();  // the first Tab stop, as a window shown gives it
}

// The core's binary from its base64, with a plain loop: the quickest way
// every browser has.
function CoreBinary() {
    const text = atob(kCoreWasmBase64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
    return bytes;
}

DuctCore({wasmBinary: CoreBinary()}).then(core => {
    Start(core);
    performance.mark('ductcalc-ready');  // ready for input: what the start-up benchmark times
});
