'use strict';
// The main window and its help window in the page: the markup the build
// writes from the description (window_markup.js), wired by id to their
// handlers, which read the description (kDesign, which the build writes
// from window_design.h and shown.h) and run the calculation core compiled
// to WebAssembly (core_entry.cpp), which also says what the window shows
// for an outcome. Every text a user enters is data: it is set as a value
// or as textContent, never parsed as markup.

// The main window, the first of the description's windows.
const [kMain] = kDesign.windows;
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

// What "计算" shows for the entries (as WindowState gives them), as the
// core's rule says: the page's request (request_json.h), with the entries
// that the description's request takes, in; the shown, as outcome_json.h
// describes it, out.
function RunCalculation(core, entries, separator, title) {
    const request = {entries: Object.fromEntries(kDesign.requestEntries.map(({control}) => [control, entries[control]])),
        decimalSeparator: separator, title};
    const [pointer, length] = Utf8Buffer(core, JSON.stringify(request));
    try {
        const shown = JSON.parse(core.UTF8ToString(core._duct_run(pointer, length)));
        if (shown.refused)
            throw new Error(`the core refused the request: ${shown.refused} at byte ${shown.at}`);
        return shown;
    } finally {
        core._free(pointer);
    }
}

// A result is right-aligned by leading blanks: where its field is too narrow
// for the whole text, its end, where the digits are, is what shows; and
// where it is too narrow for the digits (a phone, a flow of 12 digits),
// its text is made smaller until they all show.
const kFitMeasure = document.createElement('canvas').getContext('2d');
function ShowEnd(field) {
    field.style.fontSize = '';
    const style = getComputedStyle(field);
    const room = field.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const Needed = size => {
        kFitMeasure.font = `${size}px ${style.fontFamily}`;
        return kFitMeasure.measureText(field.value.trim()).width;
    };
    // A font's glyphs need not keep their proportion from size to size
    // (its bitmaps): each size tried is measured.
    const kFitSteps = 4;
    let size = parseFloat(style.fontSize);
    for (let step = 0, needed = Needed(size); needed > room && room > 0 && step < kFitSteps; ++step, needed = Needed(size))
        size = Math.floor(size * room / needed * 10) / 10 - (step ? 0.5 : 0);
    if (size !== parseFloat(style.fontSize))
        field.style.fontSize = `${size}px`;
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

// A browser's least text size (a user's setting) makes text larger than
// the design's font without growing the boxes: the design pixel then grows
// by as much, so that the window grows with its text and clips nothing.
// The text is measured as painted: Firefox keeps the computed size and
// paints larger. Both a Chinese and a Latin least size count.
function FitToLeastTextSize() {
    const probe = (size, text) => {
        const e = Element('span', {text});
        e.style.fontSize = size;
        e.style.whiteSpace = 'pre';
        document.body.append(e);
        const pixels = e.getBoundingClientRect().width;
        e.remove();
        return pixels;
    };
    const kAboveAnyLeast = 8;  // times the design's font: larger than any least text size would raise
    const growth = Math.max(...['计', '0000'].map(text => probe('var(--font-size)', text) /
        (probe(`calc(var(--font-size) * ${kAboveAnyLeast})`, text) / kAboveAnyLeast)));
    const kRounding = 1.01;  // a glyph's width at one size and another differs by its rounding
    if (growth > kRounding) {
        const root = document.documentElement.style;
        const pixel = getComputedStyle(document.documentElement).getPropertyValue('--dp');
        root.setProperty('--dp', `calc(${growth} * ${pixel})`);
    }
}

// The windows the page's markup holds, in its order (window_markup.js):
// the main window, the message box over it, then its dialogs.
const kWindowIds = [kMain.name, 'StopMessageBox', ...kDesign.windows.slice(1).map(w => w.name)];

// Wires the program's windows, which the page's markup shows in their
// initial state, as a start of the desktop program does; or, where the
// page's history entry has kept them (Back, Forward, reload), shows them as
// they were. The windows take input at once: a calculation asked for before
// the core is there waits for it. Returns CoreReady, for the core once it
// has started.
function Start() {
    const control = name => document.getElementById(name);
    const windows = kWindowIds.map(control);
    const [form, messageBox] = windows;
    const helpWindow = control('Form_help1');
    let core = null;
    const waiting = [];  // the calculations asked for before the core was there, in order
    // The browser's locale is read once, after the window is ready for
    // input: the first use of Intl loads its locale data, tens of
    // milliseconds that would otherwise delay the start.
    let separator = null;
    const Separator = () => separator || (separator = DecimalSeparator(core));
    // The title is the core's rule too: wanted only for an error box, after the core is there.
    let title = null;
    // On a host, the page's own name, whatever address opened it (kHostedName).
    const Title = () => (title ??= ApplicationTitle(core, kHostedName || PageFileName(location.pathname, kPageFileName)));

    const placed = kMain.controls.map(c => [control(c.name).closest('.placed'), c]);
    const phone = matchMedia(kPhoneMedia);
    const Reorder = () => OrderControls(placed, phone.matches);
    if (phone.matches)
        Reorder();  // the markup is in the desktop's order
    phone.addEventListener('change', Reorder);
    const announcer = control('Announcer');
    let announcing = 0;
    function Announce(text) {
        announcer.textContent = '';
        clearTimeout(announcing);
        announcing = setTimeout(() => { announcer.textContent = text; }, kAnnouncePauseMs);
    }

    // The message box: Esc closes it as "OK" does.
    for (const close of [control('StopMessageBox_OK'), messageBox.querySelector('.caption-bar button')])
        close.addEventListener('click', () => messageBox.close());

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
        ResultsInView();
    }

    // The results are what a calculation is for: where the first is out of
    // view (on a phone on its side, 计算 stands below them all), their
    // group comes into view, from its title where it is taller than the view.
    function ResultsInView() {
        const first = control(kDesign.resultControls[0]);
        const shown = first.getBoundingClientRect();
        if (shown.top >= 0 && shown.bottom <= innerHeight)
            return;
        const group = first.closest('.group');
        group.scrollIntoView({block: group.getBoundingClientRect().height <= innerHeight ? 'nearest' : 'start'});
    }

    function Calculate(entries) {
        Show(RunCalculation(core, entries, Separator(), Title()));
        pageHistory.Calculated(entries);
    }

    // The entries are read when 计算 is pressed, as the desktop reads them.
    function Button_H_calClick() {
        const entries = WindowState(kEntryControls, control);
        if (core)
            Calculate(entries);
        else
            waiting.push(entries);
    }

    // The program ends: the page closes where the browser lets it, else it
    // says so and offers a fresh start.
    function Button_H_quitClick() {
        // Only a window a script opened, or one with no history, may close:
        // elsewhere a browser refuses, and says so in its console.
        if (window.opener || history.length === 1)
            window.close();
        if (window.closed)
            return;
        pageHistory.Forget();  // a new start is from the initial values
        for (const shown of windows)
            shown.remove();
        const again = Element('button', {id: 'Restart', class: 'push', type: 'button', text: '重新启动'});
        again.addEventListener('click', RestartClick);
        document.body.append(Element('section', {id: 'Ended', class: 'window notice', 'aria-labelledby': 'Ended_text'},
            Element('p', {id: 'Ended_text', text: EndedText(kMain.caption)}), again));
        again.focus();
    }

    // The windows again, from the initial values, as a new start of the
    // desktop program shows them.
    function RestartClick() {
        control('Ended').remove();
        document.body.append(...windows);
        RestoreWindowState(kMain.controls, control, InitialWindowState(kMain.controls));
        clearTimeout(announcing);
        announcer.textContent = '';
        FitToLeastTextSize();
        FocusFirst();
    }

    function ShowHelp() {
        const memo = control('memo1');
        ShowModal(helpWindow, memo);
        memo.setSelectionRange(0, 0);
        memo.scrollTop = 0;
    }

    function Button_H_helpClick() {
        pageHistory.helpOpened();
        ShowHelp();
    }

    // The help window: only its button and the title bar close it; Esc does nothing.
    for (const close of [control('Button1'), helpWindow.querySelector('.caption-bar button')])
        close.addEventListener('click', () => helpWindow.close());
    helpWindow.addEventListener('cancel', event => event.preventDefault());
    helpWindow.addEventListener('keydown', event => {
        if (event.key === 'Escape')
            event.preventDefault();
    });

    // The first Tab stop, as a window shown gives it: of a pair of radio
    // buttons, the checked one.
    const FocusFirst = () => {
        const first = control(kMain.controls.find(c => c.checked).name);
        (first.type === 'radio' && form.querySelector(`input[name="${first.name}"]:checked`) || first).focus();
    };

    const pageHistory = KeepInHistory(form, kMain.controls, control, helpWindow, ShowHelp, Separator);
    // What the history entry kept, else what a link gives.
    const linked = !pageHistory.kept && EntriesFromLink(location.hash, kEntryControls);
    if (pageHistory.kept)
        RestoreWindowState(kMain.controls, control, pageHistory.kept.window);
    for (const c of kMain.controls.filter(c => c.kind === 'combo'))
        ComboBox(control(c.name));
    control('Button_H_cal').addEventListener('click', Button_H_calClick);
    control('Button_H_quit').addEventListener('click', Button_H_quitClick);
    form.querySelector('.caption-bar button').addEventListener('click', Button_H_quitClick);
    control('Button_H_help').addEventListener('click', Button_H_helpClick);
    KeepEndsInView(kDesign.resultControls.map(control));
    // A link's entries are calculated, at a start or when the link is
    // opened in this same tab, which changes only the address's fragment:
    // alike, the entries it does not name at their initial values. There a
    // box left open closes first; the help window has closed already, as
    // for Back, the link's entry not being its own. Back or Forward to a
    // link's entry shows what it kept, as for any entry, the box gone.
    // Its numbers are shown in the reader's form: before the core is there,
    // which says what the reader's separator is, as the link has them,
    // then each text not changed since in the reader's.
    let linkShown = null;
    function OpenLink(entries) {
        RestoreWindowState(kEntryControls, control, InitialWindowState(kEntryControls));
        RestoreWindowState(kEntryControls, control, core ? ReadersForm(entries) : entries);
        if (!core)
            linkShown = entries;
        Button_H_calClick();
    }
    const ReadersForm = entries => Object.fromEntries(Object.entries(entries).map(([name, value]) =>
        [name, typeof value === 'string' ? InSeparatorForm(value, '.', Separator()) : value]));
    function ShowLinkInReadersForm() {
        if (!linkShown)
            return;
        const shown = ReadersForm(linkShown);
        for (const [name, value] of Object.entries(shown)) {
            if (typeof value === 'string' && control(name).value === linkShown[name])
                control(name).value = value;
        }
        for (const waited of waiting)  // its calculation, asked for before the core was there
            for (const name of Object.keys(shown))
                if (typeof shown[name] === 'string' && waited[name] === linkShown[name])
                    waited[name] = shown[name];
        linkShown = null;
    }
    if (linked)
        OpenLink(linked);
    addEventListener('hashchange', () => {
        const entries = EntriesFromLink(location.hash, kEntryControls);
        if (!entries || !form.isConnected)
            return;
        if (messageBox.open)
            messageBox.close();
        if (history.state && history.state.window && typeof history.state.window === 'object')
            RestoreWindowState(kMain.controls, control, history.state.window);
        else
            OpenLink(entries);
    });
    // What needs the window laid out, which the page has mostly painted by
    // now (run_after_paint.js). The focus goes to the first Tab stop unless
    // a user has put it elsewhere.
    FitToLeastTextSize();
    if (document.activeElement === document.body)
        FocusFirst();
    if (pageHistory.kept && pageHistory.kept.help && !helpWindow.open) {
        control('Button_H_help').focus();  // what opened it, where its close puts the focus
        ShowHelp();
    }

    return {
        CoreReady(started) {
            core = started;
            ShowLinkInReadersForm();
            for (const entries of waiting.splice(0))
                Calculate(entries);
            setTimeout(Separator);
        },
    };
}
