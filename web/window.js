'use strict';
// The main window and its help window in the page, built from the
// description (kDesign, which the build writes from window_design.h and
// shown.h), over the calculation core compiled to WebAssembly
// (core_entry.cpp), which also says what the window shows for an outcome.
// Every text a user enters is data: it is set as a value or as textContent,
// never parsed as markup.

const kMain = kDesign.main;
const kHelp = kDesign.help;
// What a user enters: the choices and fields that show no result.
const kEntryControls = kMain.controls.filter(c =>
    ['radio', 'check', 'combo', 'edit'].includes(c.kind) && !kDesign.resultControls.includes(c.name));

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

// An SVG element and its children from a drawing's [tag, attributes, children].
function SvgTree([tag, attributes, children]) {
    const e = SvgElement(tag, attributes);
    e.append(...children.map(SvgTree));
    return e;
}

// The main window's icon, the description's drawing (window_icon.js).
function WindowIcon() {
    const icon = SvgTree(WindowIconDrawing(kDesign.icon, kDesign.iconGrid));
    icon.setAttribute('class', 'icon');
    icon.setAttribute('aria-hidden', 'true');
    return icon;
}

// The tab's icon: the window's, as an image the page writes itself, so that
// no server is asked for /favicon.ico.
function TabIcon() {
    const svg = new XMLSerializer().serializeToString(WindowIcon());
    return Element('link', {rel: 'icon', type: 'image/svg+xml', href: 'data:image/svg+xml,' + encodeURIComponent(svg)});
}

// A title bar: the caption, and the close button that the title bar's
// close command stands for (the mouse's only: it is not a Tab stop).
function CaptionBar(headingTag, id, caption, onClose) {
    const close = Element('button', {type: 'button', tabindex: '-1', 'aria-label': '关闭', text: '×'});
    close.addEventListener('click', onClose);
    return Element('div', {class: 'caption-bar'}, Element(headingTag, {id, text: caption}), close);
}

// The browser language's decimal separator, as the core can use it.
function DecimalSeparator(core) {
    const part = new Intl.NumberFormat().formatToParts(1.5).find(p => p.type === 'decimal');
    return DecimalSeparatorOf(part && part.value, code => core._duct_usable_separator(code));
}

// A text in the core's memory as its UTF-8 bytes, with their count, so that
// it arrives whole, whatever characters it holds; the caller frees it.
function Utf8Buffer(core, text) {
    const length = core.lengthBytesUTF8(text);
    const pointer = core._malloc(length + 1);
    core.stringToUTF8(text, pointer, length + 1);
    return [pointer, length];
}

// The application title by the core's rule, from the file name it is
// formed from.
function ApplicationTitle(core, fileName) {
    const [pointer, length] = Utf8Buffer(core, fileName);
    try {
        return JSON.parse(core.UTF8ToString(core._duct_application_title(pointer, length)));
    } finally {
        core._free(pointer);
    }
}

// What "计算" shows for the entries, as the core's rule says: the texts in,
// the shown as outcome_json.h describes it out.
function RunCalculation(core, request, separator, title) {
    const texts = [request.diameter, request.sideLength, request.sideWidth, request.flow, request.segment, title];
    const buffers = texts.map(text => Utf8Buffer(core, text));
    try {
        const [d, l, w, g, s, t] = buffers;
        const json = core._duct_run(request.round ? 1 : 0, d[0], d[1], l[0], l[1], w[0], w[1], g[0], g[1],
            request.segmentOn ? 1 : 0, s[0], s[1], separator.charCodeAt(0), t[0], t[1]);
        return JSON.parse(core.UTF8ToString(json));
    } finally {
        for (const [pointer] of buffers)
            core._free(pointer);
    }
}

// A result is right-aligned by leading blanks: where its field is too narrow
// for the whole text, its end, where the digits are, is what shows.
function ShowEnd(field) {
    field.scrollLeft = field.scrollWidth;
}

// Keeps the results' digits in view: a browser scrolls a field back to its
// start when it loses the focus, and a new width moves the end.
function KeepEndsInView(fields) {
    const resized = new ResizeObserver(entries => entries.forEach(entry => ShowEnd(entry.target)));
    for (const field of fields) {
        field.addEventListener('blur', () => requestAnimationFrame(() => ShowEnd(field)));
        resized.observe(field);
    }
}

// What a screen reader is told after 计算: each result that has a value,
// with its caption ("流速(m/s) 7.10"), and each announced label's new
// caption that is not its own (the mark 出界).
function Announcement(texts) {
    const parts = [];
    for (const [name, text] of texts) {
        const control = kMain.controls.find(c => c.name === name);
        if (control.kind === 'label') {
            if (control.announced && text !== control.caption)
                parts.push(text);
        } else if (text.trim()) {
            parts.push(`${kMain.controls.find(c => c.buddy === name).caption} ${text.trim()}`);
        }
    }
    return parts.join('，');
}

// The time a live region stays empty before it is given a text, so that a
// screen reader reads even the same text again.
const kAnnouncePauseMs = 100;

// Shows a dialog modally with the focus on `focus`, and gives the focus back
// to where it was when the dialog closes.
function ShowModal(dialog, focus) {
    const opener = document.activeElement;
    dialog.addEventListener('close', () => opener && opener.focus(), {once: true});
    dialog.showModal();
    focus.focus();
}

// The id of what names a field: the caption of the control it stands for,
// else its label.
function NameOf(field) {
    return field.namedBy ? field.namedBy + '_name' : kMain.controls.find(c => c.buddy === field.name).name;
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
        return ComboBox(control.name, control.items, control.text, NameOf(control));
    case 'label':
        return Element('label', {id: control.name, class: 'label placed', for: control.buddy, text: control.caption});
    case 'edit': {
        // A label whose caption gives way to a mark (which the window
        // announces) does not rename its field: the field keeps the caption.
        const label = kMain.controls.find(c => c.buddy === control.name);
        const name = label && label.announced ? {'aria-label': label.caption} : {'aria-labelledby': NameOf(control)};
        return Element('input', {id: control.name, class: 'edit placed', type: 'text', autocomplete: 'off',
            spellcheck: 'false', inputmode: 'decimal', ...name});
    }
    case 'button':
        return Element('button', {id: control.name, class: 'push placed', type: 'button', text: control.caption});
    }
    throw new Error('no such control kind: ' + control.kind);
}

// Sets a control's place in design pixels, and its cell on a phone.
function Place(element, control) {
    const [x, y, w, h] = control.place;
    element.style.cssText = `--x: ${x}; --y: ${y}; --w: ${w}; --h: ${h}`;
    if (control.phone) {
        const cell = PhoneCell(control.phone);
        element.style.setProperty('--row', cell.row);
        element.style.setProperty('--col', cell.column);
    }
    return element;
}

// Puts the controls in the order of their phone cells, row by row, on a
// phone, where they stand in that order; else in the desktop's document
// order, which follows its Tab order. What is read and what Tab visits
// follow the page's order, so they agree with what is seen. `placed` is
// [element, control] in the desktop's order; the focus stays where it is.
function OrderControls(placed, phone) {
    const cell = control => control.phone || [0, 0];
    const order = phone ? [...placed].sort(([, a], [, b]) => cell(a)[0] - cell(b)[0] || cell(a)[1] - cell(b)[1])
        : placed;
    const focused = document.activeElement;
    for (const [element] of order)
        element.parentElement.append(element);
    if (focused && document.activeElement !== focused)
        focused.focus({preventScroll: true});
}

// The modal message box: caption, stop icon, text and "OK"; Esc closes it
// as "OK" does.
function MakeMessageBox() {
    const icon = SvgElement('svg', {viewBox: '0 0 32 32', 'aria-hidden': 'true'});
    icon.append(SvgElement('circle', {cx: 16, cy: 16, r: 15, fill: '#d00000', stroke: '#800000'}),
        SvgElement('path', {d: 'M10 10 22 22M22 10 10 22', stroke: '#fff', 'stroke-width': 3}));

    const dialog = Element('dialog', {id: 'StopMessageBox', role: 'alertdialog',
        'aria-labelledby': 'StopMessageBox_caption', 'aria-describedby': 'StopMessageBox_text'});
    const ok = Element('button', {id: 'StopMessageBox_OK', class: 'push', type: 'button', text: kDesign.okCaption});
    ok.addEventListener('click', () => dialog.close());
    dialog.append(CaptionBar('h2', 'StopMessageBox_caption', '', () => dialog.close()),
        Element('div', {class: 'message'}, icon, Element('p', {id: 'StopMessageBox_text'})),
        Element('div', {class: 'buttons'}, ok));
    return dialog;
}

// The help window: the text, read-only but selectable, and its button. Only
// that button and the title bar close it; Esc does nothing.
function MakeHelpWindow() {
    const captionId = kHelp.name + '_caption';
    const dialog = Element('dialog', {id: kHelp.name, 'aria-labelledby': captionId});
    const [memoControl, buttonControl] = ['memo', 'button'].map(kind => kHelp.controls.find(c => c.kind === kind));
    const memo = Place(Element('textarea', {id: memoControl.name, class: 'placed', readonly: '',
        'aria-labelledby': captionId}), memoControl);
    memo.value = kDesign.helpLines.join('\n');
    const button = Place(Element('button', {id: buttonControl.name, class: 'push placed', type: 'button',
        text: buttonControl.caption}), buttonControl);
    button.addEventListener('click', () => dialog.close());
    dialog.addEventListener('cancel', event => event.preventDefault());
    dialog.addEventListener('keydown', event => {
        if (event.key === 'Escape')
            event.preventDefault();
    });
    dialog.append(CaptionBar('h2', captionId, kHelp.caption, () => dialog.close()),
        Element('div', {class: 'client'}, memo, button));
    return dialog;
}

// A browser's least text size (a user's setting) makes text larger than
// the design's font without growing the boxes: the design pixel then grows
// by as much, so that the window grows with its text and clips nothing.
function FitToLeastTextSize() {
    const probe = size => {
        const e = Element('span', {text: '计'});
        e.style.fontSize = size;
        document.body.append(e);
        const pixels = parseFloat(getComputedStyle(e).fontSize);
        e.remove();
        return pixels;
    };
    const kAboveAnyLeast = 8;  // times the design's font: larger than any least text size would raise
    const shown = probe('var(--font-size)');
    const designed = probe(`calc(var(--font-size) * ${kAboveAnyLeast})`) / kAboveAnyLeast;
    if (shown > designed) {
        const root = document.documentElement.style;
        const pixel = getComputedStyle(document.documentElement).getPropertyValue('--dp');
        root.setProperty('--dp', `calc(${shown / designed} * ${pixel})`);
    }
}

// Builds the program's windows in their initial state, as a start of the
// desktop program does, and wires their buttons; or, where the page's
// history entry has kept them (Back, Forward, reload), as they were.
function Start(core) {
    // The browser's locale is read once, after the window is ready for
    // input: the first use of Intl loads its locale data, tens of
    // milliseconds that would otherwise delay the start.
    let separator = null;
    const Separator = () => separator || (separator = DecimalSeparator(core));
    setTimeout(Separator);
    const title = ApplicationTitle(core, PageFileName(location.pathname, kPageFileName));
    const ended = document.getElementById('Ended');
    if (ended)
        ended.remove();
    FitToLeastTextSize();

    const client = Element('div', {class: 'client'});
    const captionBar = CaptionBar('h1', kMain.name + '_caption', kMain.caption, Button_H_quitClick);
    captionBar.prepend(WindowIcon());
    const form = Element('main', {id: kMain.name, class: 'window', 'aria-labelledby': kMain.name + '_caption'},
        captionBar, client);
    const parents = {[kMain.name]: client};
    const placed = [];
    for (const control of kMain.controls) {
        const element = Place(MakeControl(control), control);
        parents[control.parent].append(element);
        parents[control.name] = element;
        placed.push([element, control]);
    }
    const phone = matchMedia(kPhoneMedia);
    OrderControls(placed, phone.matches);
    const Reorder = () => OrderControls(placed, phone.matches);
    phone.addEventListener('change', Reorder);
    const announcer = Element('p', {id: 'Announcer', class: 'unseen', role: 'status'});
    form.append(announcer);
    let announcing = 0;
    function Announce(text) {
        announcer.textContent = '';
        clearTimeout(announcing);
        announcing = setTimeout(() => { announcer.textContent = text; }, kAnnouncePauseMs);
    }

    const messageBox = MakeMessageBox();
    const helpWindow = MakeHelpWindow();
    document.body.append(form, messageBox, helpWindow);
    const control = name => document.getElementById(name);

    // Each text in its language, where the rule knows it, so that a screen
    // reader speaks it with the right voice.
    function ShowStopMessage(message) {
        for (const [id, text, language] of [['StopMessageBox_caption', message.caption, message.captionLanguage],
            ['StopMessageBox_text', message.text, message.textLanguage]]) {
            control(id).textContent = text;
            if (language)
                control(id).lang = language;
            else
                control(id).removeAttribute('lang');
        }
        ShowModal(messageBox, control('StopMessageBox_OK'));
    }

    // What the core's rule says the window shows: new texts, or a box.
    function Show(shown) {
        if (shown.message) {
            ShowStopMessage(shown.message);
            return;
        }
        for (const [name, text] of shown.texts) {
            const element = control(name);
            if (kMain.controls.find(c => c.name === name).kind === 'label') {
                element.textContent = text;
            } else {
                element.value = text;
                ShowEnd(element);
            }
        }
        Announce(Announcement(shown.texts));
    }

    function Request() {
        return {
            round: control('RadioButton_yuan').checked,
            diameter: control('ComboBox_D').value,
            sideLength: control('ComboBox_L').value,
            sideWidth: control('ComboBox_W').value,
            flow: control('Edit_InG').value,
            segmentOn: control('CheckBox_L').checked,
            segment: control('Edit_InL').value,
        };
    }

    function Button_H_calClick() {
        Show(RunCalculation(core, Request(), Separator(), title));
        pageHistory.Keep(EntriesLink(kEntryControls, control));
    }

    // The program ends: the page closes where the browser lets it, else it
    // says so and offers a fresh start.
    function Button_H_quitClick() {
        window.close();
        if (window.closed)
            return;
        pageHistory.Forget();  // a new start is from the initial values
        phone.removeEventListener('change', Reorder);
        for (const shown of [form, messageBox, helpWindow])
            shown.remove();
        const again = Element('button', {id: 'Restart', class: 'push', type: 'button', text: '重新启动'});
        again.addEventListener('click', () => Start(core));
        document.body.append(Element('section', {id: 'Ended', class: 'window', 'aria-labelledby': 'Ended_text'},
            Element('p', {id: 'Ended_text', text: EndedText(kMain.caption)}), again));
        again.focus();
    }

    function ShowHelp() {
        const memo = control('memo1');
        ShowModal(helpWindow, memo);
        memo.setSelectionRange(0, 0);
        memo.scrollTop = 0;
    }

    function Button_H_helpClick() {
        ShowHelp();
        pageHistory.helpOpened();
    }

    const pageHistory = KeepInHistory(form, kMain.controls, control, helpWindow, ShowHelp);
    // What the history entry kept, else what a link gives, which is then calculated.
    const linked = !pageHistory.kept && EntriesFromLink(location.hash, kEntryControls);
    if (pageHistory.kept)
        RestoreWindowState(kMain.controls, control, pageHistory.kept.window);
    else if (linked)
        RestoreWindowState(kEntryControls, control, linked);
    control('Button_H_cal').addEventListener('click', Button_H_calClick);
    control('Button_H_quit').addEventListener('click', Button_H_quitClick);
    control('Button_H_help').addEventListener('click', Button_H_helpClick);
    KeepEndsInView(kDesign.resultControls.map(control));
    control(kMain.controls.find(c => c.checked).name).focus();  // the first Tab stop, as a window shown gives it
    if (pageHistory.kept && pageHistory.kept.help)
        ShowHelp();
    if (linked)
        Button_H_calClick();
}
