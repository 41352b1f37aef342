'use strict';
// The windows' markup, built from the description at the page's build (in
// node, by assemble_page.js), so that the page shows the window as static
// HTML does, before any script runs; the page's script then finds its
// elements by id and wires them (window.js, combo_box.js). Their places
// are CSS rules beside it, for the page's policy refuses style attributes.
// Every text of the description goes in through the builder (markup.js),
// which escapes it.
const { Element, SvgElement, SvgTree } = require('./markup.js');
const { WindowIconDrawing } = require('./window_icon.js');

const kSvgNamespace = 'http://www.w3.org/2000/svg';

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

// A control's place in design pixels, and its cell on a phone, as a rule
// for the element that `data-place` names.
function PlaceRule(control) {
    if (!/^\w+$/.test(control.name))
        throw new Error('a control name that is no CSS identifier: ' + control.name);
    const [x, y, w, h] = control.place;
    const cell = control.phone ? PhoneCell(control.phone) : null;
    const phone = cell ? ` --row: ${cell.row}; --col: ${cell.column};` : '';
    return `[data-place="${control.name}"] { --x: ${x}; --y: ${y}; --w: ${w}; --h: ${h};${phone} }`;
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

function WindowMarkup(design) {
    const main = design.main;
    const help = design.help;

    // The id of what names a field: the caption of the control it stands
    // for, else its label.
    const NameOf = field => (field.namedBy ? field.namedBy + '_name' : main.controls.find(c => c.buddy === field.name).name);

    // A radio button or check box: the box, and its caption as its label.
    const Choice = (control, type) => {
        const box = Element('input', {id: control.name, type, ...(type === 'radio' ? {name: 'shape'} : {}),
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
            const label = main.controls.find(c => c.buddy === control.name);
            const name = label && label.announced ? {'aria-label': label.caption} : {'aria-labelledby': NameOf(control)};
            return Element('input', {id: control.name, class: 'edit placed', type: 'text', autocomplete: 'off',
                spellcheck: 'false', inputmode: 'decimal', ...name});
        }
        case 'button':
            return Element('button', {id: control.name, class: 'push placed', type: 'button', text: control.caption});
        }
        throw new Error('no such control kind: ' + control.kind);
    };

    const rules = [];
    const Place = (element, control) => {
        element.attributes['data-place'] = control.name;
        rules.push(PlaceRule(control));
        return element;
    };

    // The main window, its controls in the desktop's order, which follows
    // its Tab order; and the status region that announces its results.
    const client = Element('div', {class: 'client'});
    const captionBar = CaptionBar('h1', main.name + '_caption', main.caption);
    captionBar.prepend(WindowIcon(design));
    const parents = {[main.name]: client};
    for (const control of main.controls) {
        const element = Place(MakeControl(control), control);
        parents[control.parent].append(element);
        parents[control.name] = element;
    }
    const form = Element('main', {id: main.name, class: 'window', 'aria-labelledby': main.name + '_caption'},
        captionBar, client, Element('p', {id: 'Announcer', class: 'unseen', role: 'status'}));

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

    // The help window: the text, read-only but selectable, and its button.
    const captionId = help.name + '_caption';
    const [memoControl, buttonControl] = ['memo', 'button'].map(kind => help.controls.find(c => c.kind === kind));
    const memo = Place(Element('textarea', {id: memoControl.name, class: 'placed', readonly: '',
        'aria-labelledby': captionId, text: design.helpLines.join('\n')}), memoControl);
    const button = Place(Element('button', {id: buttonControl.name, class: 'push placed', type: 'button',
        text: buttonControl.caption}), buttonControl);
    const helpWindow = Element('dialog', {id: help.name, 'aria-labelledby': captionId},
        CaptionBar('h2', captionId, help.caption), Element('div', {class: 'client'}, memo, button));

    return {
        head: TabIcon(design).html,
        body: [form, messageBox, helpWindow].map(e => e.html).join('\n'),
        style: rules.join('\n'),
    };
}

module.exports = { WindowMarkup, PhoneCell };
