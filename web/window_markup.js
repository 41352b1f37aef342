'use strict';
// The windows' markup, built from the description at the page's build (in
// node, by assemble_page.js), so that the page shows the windows as static
// HTML does, before any script runs; the page's script then finds their
// elements by id and wires them (window.js, combo_box.js). Every window of
// the description is made by the same rule, its controls by their kinds:
// the style gives each kind its look and each window's client its layout
// on a phone. Their places are CSS rules beside it, for the page's policy
// refuses style attributes. Every text of the description goes in through
// the builder (markup.js), which escapes it.
const { Element, SvgElement, SvgTree } = require('./markup.js');
const { WindowIconDrawing } = require('./window_icon.js');

const kSvgNamespace = 'http://www.w3.org/2000/svg';

// CSS pixels per design pixel at the user's text size of 16 px. The
// desktop shows the windows' 120 dpi at 96 (0.8); the page shows them
// 15/14 larger, every place in its proportion: the least growth that
// gives the result fields set closest (their centres 28 design pixels
// apart) the 24 CSS pixels of clear space WCAG 2.2 asks of a target.
const kCssPixelsPerInch = 96;
const kTargetScale = 15 / 14;
function DesignPixel(design) {
    return kCssPixelsPerInch / design.designDpi * kTargetScale;
}

// The main window's icon: the description's drawing (window_icon.js).
function WindowIcon(design, attributes = {}) {
    const [tag, drawing, children] = WindowIconDrawing(design.icon, design.iconGrid);
    return SvgTree([tag, {...attributes, ...drawing, class: 'icon', 'aria-hidden': 'true'}, children]);
}

// The tab's icon: the window's, as an image the page holds itself, so that
// no server is asked for /favicon.ico.
function TabIcon(design) {
    const svg = WindowIcon(design, {xmlns: kSvgNamespace}).html;
    return Element('link', {rel: 'icon', type: 'image/svg+xml', href: 'data:image/svg+xml,' + encodeURIComponent(svg)});
}

// A title bar: the caption, and the close button that the title bar's
// close command stands for (the mouse's only: it is not a Tab stop).
function CaptionBar(headingTag, id, caption) {
    return Element('div', {class: 'caption-bar'}, Element(headingTag, {id, text: caption}),
        Element('button', {type: 'button', tabindex: '-1', 'aria-label': '关闭', text: '×'}));
}

// A control's grid cell in a phone's stacked layout, as CSS grid-row and
// grid-column read it: column 0 spans the whole row.
function PhoneCell([row, column]) {
    return {row: String(row), column: column === 0 ? '1 / -1' : String(column)};
}

// A name as the CSS identifier a rule's selector quotes.
function Identifier(name) {
    if (!/^\w+$/.test(name))
        throw new Error('a name that is no CSS identifier: ' + name);
    return name;
}

// A control's place in design pixels, its cell on a phone and, for a
// container, the columns its controls stand in there, as a rule for the
// element that `data-place` names.
function PlaceRule(control, columns) {
    const [x, y, w, h] = control.place;
    const cell = control.phone ? PhoneCell(control.phone) : null;
    const phone = cell ? ` --row: ${cell.row}; --col: ${cell.column};` : '';
    const grid = columns ? ` --columns: ${columns};` : '';
    return `[data-place="${Identifier(control.name)}"] { --x: ${x}; --y: ${y}; --w: ${w}; --h: ${h};${phone}${grid} }`;
}

// A window's client area in design pixels, as a rule likewise.
function ClientRule(window) {
    return `[data-place="${Identifier(window.name)}"] { --client-w: ${window.clientWidth}; --client-h: ${window.clientHeight}; }`;
}

// An editable drop-down combo box (combo_box.js wires it): its text, its
// arrow and its list, hidden. `labelledBy` is the id of what names it.
function ComboBox(name, items, text, labelledBy) {
    const listId = name + '_list';
    const input = Element('input', {id: name, type: 'text', role: 'combobox', autocomplete: 'off',
        spellcheck: 'false', inputmode: 'decimal', 'aria-autocomplete': 'none', 'aria-expanded': 'false',
        'aria-controls': listId, 'aria-labelledby': labelledBy, value: text});
    // The arrow in the button's text colour, which forced colours keep.
    const arrow = SvgElement('svg', {viewBox: '0 0 8 4', 'aria-hidden': 'true'});
    arrow.append(SvgElement('polygon', {points: '0,0 8,0 4,4', fill: 'currentColor'}));
    const drop = Element('button', {type: 'button', class: 'drop', tabindex: '-1', 'aria-labelledby': labelledBy,
        'aria-controls': listId, 'aria-expanded': 'false'}, arrow);
    // Not a Tab stop, though it scrolls: Tab from the text goes on to the next control.
    const list = Element('ul', {id: listId, role: 'listbox', 'aria-labelledby': labelledBy, tabindex: '-1', hidden: ''},
        ...items.map((item, i) => Element('li', {id: `${name}_item${i}`, role: 'option', 'aria-selected': 'false', text: item})));
    return Element('div', {class: 'combo placed'}, input, drop, list);
}

// The controls of a window, each made by its kind, in its parent, in the
// order of the description's document order, which follows the Tab order;
// their places go into `rules`. Returns the window's client area.
function Client(window, rules) {
    const controls = window.controls;
    const captionId = window.name + '_caption';
    const labelOf = field => controls.find(c => c.buddy === field.name);
    // The id of what names a field: the caption of the control it stands
    // for, else its label.
    const NameOf = field => {
        if (field.namedBy)
            return field.namedBy + '_name';
        const label = labelOf(field);
        if (!label)
            throw new Error('a field that nothing names: ' + field.name);
        return label.name;
    };

    // A radio button or check box: the box, and its caption as its label.
    // The radio buttons of one parent are one group, as on the desktop.
    const Choice = (control, type) => {
        const box = Element('input', {id: control.name, type, ...(type === 'radio' ? {name: control.parent} : {}),
            ...(control.checked ? {checked: ''} : {})});
        const caption = control.caption.trimEnd();
        const name = Element('span', {id: control.name + '_name', text: caption});
        if (caption !== control.caption)
            name.append(Element('span', {class: 'trailing', text: control.caption.slice(caption.length)}));
        return Element('label', {class: 'choice placed'}, box, name);
    };

    const MakeControl = control => {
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
            return ComboBox(control.name, control.items, control.text, NameOf(control));
        case 'label':
            return Element('label', {id: control.name, class: 'label placed', for: control.buddy, text: control.caption});
        case 'edit': {
            // A label whose caption gives way to a mark (which the window
            // announces) does not rename its field: the field keeps the caption.
            const label = labelOf(control);
            const name = label && label.announced ? {'aria-label': label.caption} : {'aria-labelledby': NameOf(control)};
            return Element('input', {id: control.name, class: 'edit placed', type: 'text', autocomplete: 'off',
                spellcheck: 'false', inputmode: 'decimal', ...name});
        }
        case 'memo':
            // A text to read, not to edit, but to select; named by its window's caption.
            return Element('textarea', {id: control.name, class: 'memo placed', readonly: '',
                'aria-labelledby': captionId, text: control.lines.join('\n')});
        case 'button':
            return Element('button', {id: control.name, class: 'push placed', type: 'button', text: control.caption});
        }
        throw new Error('no such control kind: ' + control.kind);
    };

    // On a phone, the controls stand in the cells of their parents' grids,
    // where the description gives cells; else in one column, in order. A
    // container whose controls stand in more columns than a caption's and
    // a field's (a row of buttons) has columns of one width.
    const cells = controls.some(c => c.phone);
    const columns = {};
    for (const c of controls)
        if (c.phone)
            columns[c.parent] = Math.max(columns[c.parent] || 0, c.phone[1]);
    const kFieldColumns = 2;
    const client = Element('div', {class: `client ${cells ? 'phone-cells' : 'phone-column'}`, 'data-place': window.name});
    rules.push(ClientRule(window));
    const parents = {[window.name]: client};
    for (const control of controls) {
        const element = MakeControl(control);
        const evenColumns = columns[control.name] > kFieldColumns ? columns[control.name] : 0;
        if (evenColumns)
            element.attributes.class += ' columns';
        element.attributes['data-place'] = control.name;
        rules.push(PlaceRule(control, evenColumns));
        parents[control.parent].append(element);
        parents[control.name] = element;
    }
    return client;
}

// Every window of the description, by one rule: the main window (the
// first) as the page's main part, with the window's icon and the status
// region that announces its results, followed by the modal message box
// that the outcome rule shows over it; each other as a modal dialog.
function WindowMarkup(design) {
    const rules = [];
    const [main, ...dialogs] = design.windows;

    const captionBar = CaptionBar('h1', main.name + '_caption', main.caption);
    captionBar.prepend(WindowIcon(design));
    const form = Element('main', {id: main.name, class: 'window', 'aria-labelledby': main.name + '_caption'},
        captionBar, Client(main, rules), Element('p', {id: 'Announcer', class: 'unseen', role: 'status'}));

    // The modal message box: caption, stop icon, text and "OK".
    const stop = SvgElement('svg', {viewBox: '0 0 32 32', 'aria-hidden': 'true'});
    stop.append(SvgElement('circle', {cx: 16, cy: 16, r: 15, fill: '#d00000', stroke: '#800000'}),
        SvgElement('path', {d: 'M10 10 22 22M22 10 10 22', stroke: '#fff', 'stroke-width': 3}));
    const messageBox = Element('dialog', {id: 'StopMessageBox', role: 'alertdialog',
        'aria-labelledby': 'StopMessageBox_caption', 'aria-describedby': 'StopMessageBox_text'},
    CaptionBar('h2', 'StopMessageBox_caption', ''),
    Element('div', {class: 'message'}, stop, Element('p', {id: 'StopMessageBox_text'})),
    Element('div', {class: 'buttons'},
        Element('button', {id: 'StopMessageBox_OK', class: 'push', type: 'button', text: design.okCaption})));

    const windows = [form, messageBox, ...dialogs.map(dialog => Element('dialog',
        {id: dialog.name, 'aria-labelledby': dialog.name + '_caption'},
        CaptionBar('h2', dialog.name + '_caption', dialog.caption), Client(dialog, rules)))];
    return {
        head: TabIcon(design).html,
        body: windows.map(e => e.html).join('\n'),
        style: rules.join('\n'),
    };
}

module.exports = { WindowMarkup, PhoneCell, DesignPixel };
