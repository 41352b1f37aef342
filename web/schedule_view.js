'use strict';
// The duct schedule (风管水力计算表), the page's second view, at its own
// address (kScheduleView), so that Back and Forward move between it and the
// main window. The page keeps the rows' texts, for undo, storage and
// links; the core holds the same schedule, takes each change the page makes
// (a cell, rows inserted or removed, a setting: request_json.h), computes
// what it touches and says which rows show something new
// (schedule_entry.cpp); it reads and writes the files and a paste's cells.
// Every text a user enters is data: set as a value or as textContent, never
// parsed as markup.
//
// The table is a table of real text inputs, not an ARIA grid: each entry a
// native input, which every screen reader reads with its column's header and
// its row's, edits with its own keys and pastes into, on a phone with the
// decimal keypad; the spreadsheet's keys are laid over them (ScheduleKeys).

const kSchedule = kDesign.schedule;
const kEntryColumns = kSchedule.columns.filter(c => c.input);
const kResultColumns = kSchedule.columns.filter(c => !c.input);
const kSizeResult = kResultColumns.findIndex(c => c.key === 'size');
const kMessageResult = kResultColumns.findIndex(c => c.key === 'message');
// The columns a keyboard selection crosses: the entries, then the results.
const kAllColumns = kEntryColumns.length + kResultColumns.length;
// The keys of 插入行 and 删除行, the desktop window's (form_schedule.cpp), as aria-keyshortcuts names them.
const kInsertKeys = 'Insert Control+Plus Control+=';
const kRemoveKeys = 'Control+-';
// What a row shows before the core has computed it.
const kNoResults = {cells: kResultColumns.map(() => ''), failed: false, chosen: false, critical: false, flagged: false};
// The view's texts, from the description (schedule_texts.h): each {1},
// {2}... filled with its values, by FilledText's rule (filled_text.h).
const FilledText = (pattern, ...values) => pattern.replace(/\{([1-9])\}/g, (_, n) => String(values[n - 1] ?? ''));
const kScheduleTexts = {
    ...kSchedule.texts, title: kSchedule.title,
    fileName: `${kSchedule.title}.csv`,
    freshDone: FilledText(kSchedule.texts.freshDone, kSchedule.texts.undo),
    linkOpened: FilledText(kSchedule.texts.linkOpened, kSchedule.texts.undo),
    linkCopied: length => FilledText(kSchedule.texts.linkCopied, length),
    linkInAddress: length => FilledText(kSchedule.texts.linkInAddress, length),
    linkTooLong: length => FilledText(kSchedule.texts.linkTooLong, length, kSchedule.texts.save),
    fileFailed: (name, why) => FilledText(kSchedule.texts.fileFailed, name, why),
    fileTooLarge: name => FilledText(kSchedule.texts.fileTooLarge, name),
    pasteFailed: why => FilledText(kSchedule.texts.pasteFailed, why),
    pasteCut: columns => FilledText(kSchedule.texts.pasteCut, columns),
    otherTab: FilledText(kSchedule.texts.otherTab, kSchedule.texts.undo),
    storageFull: FilledText(kSchedule.texts.storageFull, kSchedule.texts.save),
    linkTooLarge: FilledText(kSchedule.texts.linkTooLarge, kMaxLinkRows, kSchedule.texts.save),
    linkIncomplete: kSchedule.texts.linkIncomplete,
    linkRefused: FilledText(kSchedule.texts.linkRefused, kMaxLinkLength, kMaxLinkRows),
};
// Under what name the browser's storage keeps the schedule across visits.
const kScheduleStoreKey = 'ductcalc-schedule';
// The schedule 新建 replaced, kept so that 撤销 brings it back after a reload.
const kScheduleBeforeNewKey = 'ductcalc-schedule-before-new';
const kScheduleLeftKey = 'ductcalc-view';  // the view last shown, where the installed app opens
// The largest file opened: the core holds it and its schedule in memory.
const kMaxFileBytes = 64 << 20;
// The schedule is written to storage this long after a change, with every change since.
const kStoreAfterMs = 300;

function EmptyRow() {
    return {entries: kEntryColumns.map(() => ''), extra: []};
}
function EmptySchedule() {
    return {settings: kSchedule.settings.map(() => ''), extraColumns: [], rows: [EmptyRow()]};
}
// A schedule from what storage held, taking only texts; null where it holds none.
function StoredSchedule(value) {
    const texts = (a, n) => Array.from({length: n ?? (Array.isArray(a) ? a.length : 0)},
        (_, i) => (Array.isArray(a) && typeof a[i] === 'string' ? a[i] : ''));
    if (!value || typeof value !== 'object' || !Array.isArray(value.rows))
        return null;
    return {settings: texts(value.settings, kSchedule.settings.length), extraColumns: texts(value.extraColumns),
        rows: value.rows.map(r => ({entries: texts(r && r.entries, kEntryColumns.length), extra: texts(r && r.extra)}))};
}

// The changes that make an empty schedule `s`: its extra columns, its
// settings and its rows (request_json.h, ReadScheduleChanges).
function LoadChanges(s) {
    return [['columns', s.extraColumns], ...s.settings.map((text, i) => ['setting', i, text]), ['insert', 0, s.rows]];
}
// What the core returned for the last call, as text or bytes.
function CoreText(core, result, bytes = false) {
    const length = core._duct_schedule_length();
    return bytes ? core.HEAPU8.slice(result, result + length) : core.UTF8ToString(result, length);
}
// Calls the core with bytes in its memory, giving what it returned.
function CoreCall(core, bytes, call) {
    const pointer = core._malloc(Math.max(bytes.length, 1));
    core.HEAPU8.set(bytes, pointer);
    try {
        return CoreText(core, call(pointer, bytes.length));
    } finally {
        core._free(pointer);
    }
}
// The changes made to the schedule the core holds, as the main window's
// request goes, as JSON (request_json.h); what the view shows after them.
function SentChanges(core, changes, separator) {
    const [pointer, length] = Utf8Buffer(core, JSON.stringify(changes));
    try {
        const shown = JSON.parse(CoreText(core, core._duct_schedule_change(pointer, length, separator.charCodeAt(0))));
        if (shown.refused)
            throw new Error(`the core refused the changes: ${shown.refused} at byte ${shown.at}`);
        return shown;
    } finally {
        core._free(pointer);
    }
}
// A link's texts with their decimal separator `from` in the form `to`
// (InSeparatorForm): the settings and the cells of numeric columns.
function InLinkForm(settings, rows, from, to) {
    return {settings: settings.map(text => InSeparatorForm(text, from, to)),
        rows: rows.map(entries => entries.map((text, c) => (kEntryColumns[c].numeric ? InSeparatorForm(text, from, to) : text)))};
}

// The view, built into its container: at the page's start where it opens on
// the view, else where it is first shown (BuildSchedule's Open, Moved). Returns
// CoreReady for the core once it has started.
function BuildSchedule(atStart) {
    const view = document.getElementById('ScheduleView');
    const opener = document.getElementById('ScheduleLink');
    let core = null, separator = '.';
    let doc = {settings: kSchedule.settings.map(() => ''), extraColumns: [], rows: []};  // as the core holds it before its first change
    const undo = [], redo = [];  // each step the changes that undo it and that make it again
    let storeTimer = 0;
    const kEmptyStored = JSON.stringify(EmptySchedule());

    const Button = (id, text, click, keys, keysSaid) => {
        const b = Element('button', {id, class: 'push', type: 'button', text,
            ...(keys && {'aria-keyshortcuts': keys, title: `${text}（${keysSaid}）`})});
        b.addEventListener('click', click);
        return b;
    };
    const fileInput = Element('input', {id: 'ScheduleFile', type: 'file', accept: '.csv,.tsv,.txt,text/csv',
        class: 'unseen', tabindex: '-1', 'aria-hidden': 'true'});
    const back = Element('a', {id: 'ScheduleBack', href: '#', text: kScheduleTexts.back});
    const title = Element('h1', {id: 'ScheduleTitle', tabindex: '-1', text: kScheduleTexts.title});
    const date = Element('p', {id: 'ScheduleDate', class: 'print-only'});
    const tools = Element('div', {class: 'schedule-tools', role: 'toolbar', 'aria-label': kScheduleTexts.title},
        Button('ScheduleInsert', kScheduleTexts.insert, () => InsertRow(), kInsertKeys, kScheduleTexts.insertKeys),
        Button('ScheduleRemove', kScheduleTexts.remove, () => RemoveRows(), kRemoveKeys, kScheduleTexts.removeKeys),
        Button('ScheduleUndo', kScheduleTexts.undo, () => Undo()),
        Button('ScheduleRedo', kScheduleTexts.redo, () => Redo()),
        Button('ScheduleNew', kScheduleTexts.fresh, () => Fresh()),
        Button('ScheduleOpen', kScheduleTexts.open, () => fileInput.click()),
        Button('ScheduleSave', kScheduleTexts.save, () => Save()),
        Button('ScheduleCopyLink', kScheduleTexts.link, () => CopyLink()),
        Button('SchedulePrint', kScheduleTexts.print, () => print()), fileInput);
    const settingInputs = kSchedule.settings.map((s, i) => {
        const input = Element('input', {id: `ScheduleSetting_${s.key}`, type: 'text', inputmode: 'decimal',
            placeholder: String(s.default), autocomplete: 'off', maxlength: kSchedule.maxLength});
        input.addEventListener('input', () => Change([['setting', i, input.value]]));
        return [input, Element('label', {class: 'setting'}, Element('span', {text: s.caption}), input)];
    });
    const settingsBox = Element('fieldset', {class: 'schedule-settings'},
        Element('legend', {text: kScheduleTexts.settings}), ...settingInputs.map(([, label]) => label));
    const status = Element('p', {id: 'ScheduleStatus', role: 'status'});
    const alert = Element('p', {id: 'ScheduleAlert', role: 'alert'});
    const storage = Element('p', {id: 'ScheduleStorage', role: 'alert'});
    const head = Element('tr', {}, Element('th', {scope: 'col', text: kScheduleTexts.row}),
        ...kSchedule.columns.map(c => Element('th', {scope: 'col', class: c.input ? 'entry' : 'result', text: c.caption})));
    const body = Element('tbody');
    // Each column's width in characters, as the style lays the table out (--chars).
    const widths = Element('colgroup', {}, Element('col', {class: 'row-number'}), ...kSchedule.columns.map(c => {
        const col = Element('col');
        col.style.setProperty('--chars', c.width);
        return col;
    }));
    const table = Element('table', {id: 'ScheduleTable', 'aria-labelledby': 'ScheduleTitle'},
        widths, Element('thead', {}, head), body);
    table.style.setProperty('--all-chars', kSchedule.columns.reduce((sum, c) => sum + c.width, 0));
    const summary = Element('p', {id: 'ScheduleSummary'});
    const constants = Element('section', {class: 'print-only', id: 'ScheduleConstants'},
        Element('h2', {text: kScheduleTexts.constants}),
        Element('p', {text: kSchedule.constants.map(([caption, value, unit]) => `${caption} ${value} ${unit}`).join('；')}));
    const printedSettings = Element('p', {id: 'SchedulePrintedSettings', class: 'print-only'});
    view.append(Element('nav', {}, back), title, date, tools, settingsBox, status, alert, storage,
        Element('div', {class: 'schedule-scroll'}, table), summary, printedSettings, constants);

    // The status line says what happened; an alert what went wrong.
    const Say = text => { status.textContent = text; alert.textContent = ''; };
    const Alert = text => { alert.textContent = text; };

    // The rows' elements, kept as the schedule's rows.
    let rowTemplate = null;
    function RowElement(row) {
        rowTemplate ??= NewRow();
        const tr = rowTemplate.cloneNode(true);
        tr.inputs = tr.querySelectorAll('input');
        row.entries.forEach((text, c) => { tr.inputs[c].value = text; });
        tr.shown = kNoResults;
        return tr;
    }
    function NewRow() {
        const tr = Element('tr', {}, Element('th', {scope: 'row'}));
        kEntryColumns.forEach((c, col) => {
            const input = Element('input', {type: 'text', autocomplete: 'off', spellcheck: 'false',
                'aria-label': c.caption, 'data-col': String(col), maxlength: kSchedule.maxLength});
            if (c.numeric)
                input.setAttribute('inputmode', 'decimal');
            tr.append(Element('td', {class: 'entry', 'data-caption': c.caption}, input));
        });
        kResultColumns.forEach(c => tr.append(Element('td', {class: 'result', 'data-caption': c.caption})));
        return tr;
    }
    // The changes made to the schedule and its elements, as the core makes
    // them (request_json.h); returns the changes that undo them.
    function Apply(changes) {
        const inverse = [];
        let renumber = Infinity;  // the first row whose number changed
        for (const [kind, a, b, c] of changes) {
            if (kind === 'cell') {
                inverse.push(['cell', a, b, doc.rows[a].entries[b]]);
                doc.rows[a].entries[b] = c;
                const input = body.rows[a].inputs[b];
                if (input.value !== c)
                    input.value = c;
            } else if (kind === 'setting') {
                inverse.push(['setting', a, doc.settings[a]]);
                doc.settings[a] = b;
                const [input] = settingInputs[a];
                if (input.value !== b)
                    input.value = b;
            } else if (kind === 'insert') {
                const rows = b.map(r => ({entries: [...r.entries], extra: [...r.extra]}));
                inverse.push(['remove', a, rows.length]);
                doc.rows.splice(a, 0, ...rows);
                const added = document.createDocumentFragment();  // laid out once, not row by row
                rows.forEach(r => added.append(RowElement(r)));
                body.insertBefore(added, body.rows[a] || null);
                renumber = Math.min(renumber, a);
            } else if (kind === 'remove') {
                inverse.push(['insert', a, doc.rows.splice(a, b)]);
                for (let n = 0; n < b; ++n)
                    body.rows[a].remove();
                renumber = Math.min(renumber, a);
            } else {
                inverse.push(['columns', doc.extraColumns]);
                doc.extraColumns = [...a];
            }
        }
        for (let r = renumber; r < body.rows.length; ++r)
            body.rows[r].firstChild.textContent = String(r + 1);
        // A place in a row no longer there (rows removed, 新建) is none: a
        // change there would name a row the core does not hold.
        if (focus && focus[0] >= doc.rows.length)
            focus = null;
        if (anchor && anchor[0] >= doc.rows.length)
            anchor = null;
        return inverse.reverse();
    }
    // The changes made in the core too, and what it says changed shown.
    function Send(changes) {
        if (!core)
            return;  // the core computes the whole schedule once it has started
        const shown = SentChanges(core, changes, separator);
        if (shown.error)
            Alert(shown.error);
        else if (alert.textContent)
            alert.textContent = '';
        if (shown.error) {
            for (const tr of body.rows)
                ShowRow(tr, kNoResults);
        } else {
            for (const row of shown.rows)
                ShowRow(body.rows[row.row], row);
        }
        summary.textContent = shown.summary || '';
        printedSettings.textContent = kSchedule.settings.map((s, i) =>
            `${s.caption} ${doc.settings[i] || s.default}`).join('；');
    }
    function ShowRow(tr, row) {
        const before = tr.shown;
        tr.shown = row;
        if (before === row)
            return;
        const cells = tr.cells;
        row.cells.forEach((text, i) => {
            if (before.cells[i] !== text)
                cells[1 + kEntryColumns.length + i].textContent = cells[1 + kEntryColumns.length + i].title = text;
        });
        for (const mark of ['failed', 'critical', 'flagged'])
            if (before[mark] !== row[mark])
                tr.classList.toggle(mark, row[mark]);
        if (before.chosen !== row.chosen)
            cells[1 + kEntryColumns.length + kSizeResult].classList.toggle('chosen', row.chosen);
        Described(tr, tr.sectionRowIndex, row, before);
    }

    // A failed row's entries marked invalid and described by its message,
    // for a screen reader in the cell; a new message on the row being
    // edited said by the status line.
    function Described(tr, r, row, before) {
        const message = tr.cells[1 + kEntryColumns.length + kMessageResult];
        const id = `ScheduleMessage_${r + 1}`;
        if (message.id !== id)
            message.id = id;
        const inputs = tr.inputs ??= tr.querySelectorAll('input');
        if ((inputs[0].getAttribute('aria-describedby') === id) !== row.failed) {
            for (const input of inputs) {
                if (row.failed) {
                    input.setAttribute('aria-invalid', 'true');
                    input.setAttribute('aria-describedby', id);
                } else {
                    input.removeAttribute('aria-invalid');
                    input.removeAttribute('aria-describedby');
                }
            }
        }
        const text = row.cells[kMessageResult], was = before.cells[kMessageResult];
        if (text !== was && focus && focus[0] === r && (text || status.textContent === was))
            status.textContent = text;  // a message gone takes what said it along
    }

    // Storage across visits: a full or refused storage is said.
    function Store() {
        clearTimeout(storeTimer);
        storeTimer = 0;
        const text = JSON.stringify(doc);
        KeepInEntry(text);
        try {
            localStorage.setItem(kScheduleStoreKey, text);
            if (text !== kEmptyStored)
                localStorage.removeItem(kScheduleBeforeNewKey);  // a schedule typed since 新建: its own undo, in this tab
            storage.textContent = '';
        } catch {
            storage.textContent = kScheduleTexts.storageFull;
        }
    }
    addEventListener('pagehide', () => { if (storeTimer) Store(); });
    // Another tab of the page stored its schedule: this tab takes it, as one
    // step its undo goes back from, so that the last edit anywhere wins and
    // what this tab held is not lost.
    addEventListener('storage', event => {
        if (event.key !== kScheduleStoreKey || event.newValue === null)
            return;
        let next = null;
        try {
            next = StoredSchedule(JSON.parse(event.newValue));
        } catch {
            return;  // not a schedule: this tab's stays
        }
        if (!next || JSON.stringify(next) === JSON.stringify(doc))
            return;
        clearTimeout(storeTimer);
        storeTimer = 0;  // the other tab's is stored; this tab's is in its undo
        editing = null;
        Record(ReplaceChanges(next));
        if (location.hash.startsWith(kScheduleLinkPrefix))
            history.replaceState(history.state, '', kScheduleView);  // a link opened here no longer says this schedule
        Say(kScheduleTexts.otherTab);
    });
    // 新建: the schedule it replaces kept in storage, so that 撤销 after a
    // reload brings it back.
    function Fresh() {
        if (JSON.stringify(doc) !== kEmptyStored) {
            try {
                localStorage.setItem(kScheduleBeforeNewKey, JSON.stringify(doc));
            } catch {
                // no room: the undo of this tab alone
            }
        }
        Replace(EmptySchedule(), kScheduleTexts.freshDone);
    }
    // What 新建 replaced before this page was opened, where the page shows the empty schedule 新建 left.
    function BeforeNew() {
        try {
            if (JSON.stringify(doc) === kEmptyStored)
                return StoredSchedule(JSON.parse(localStorage.getItem(kScheduleBeforeNewKey)));
        } catch {
            // nothing kept
        }
        return null;
    }

    // A change made, shown and kept: one undo step, computed once.
    let editing = null;  // the cell being typed into, what it held, and its undo step once typed into
    function Record(changes) {
        const step = {undo: Apply(changes), redo: changes};
        undo.push(step);
        redo.length = 0;
        Send(changes);
        return step;
    }
    function Change(changes) {
        const step = Record(changes);
        Changed();
        return step;
    }
    function Changed() {
        if (location.hash.startsWith(kScheduleLinkPrefix))
            history.replaceState(history.state, '', kScheduleView);  // the link no longer says this schedule
        if (!storeTimer)
            storeTimer = setTimeout(Store, kStoreAfterMs);
    }
    const ReplaceChanges = next => [['remove', 0, doc.rows.length], ...LoadChanges(next)];
    function Replace(next, said) {
        Change(ReplaceChanges(next));
        if (said)
            Say(said);
    }
    function Undo() {
        if (!undo.length) {
            const before = BeforeNew();
            if (before) {
                localStorage.removeItem(kScheduleBeforeNewKey);
                Replace(before);
            }
            return;
        }
        const step = undo.pop();
        redo.push(step);
        editing = null;
        Apply(step.undo);
        Send(step.undo);
        Changed();
    }
    function Redo() {
        if (!redo.length)
            return;
        const step = redo.pop();
        undo.push(step);
        editing = null;
        Apply(step.redo);
        Send(step.redo);
        Changed();
    }

    // The focused cell and the selection, a block from the anchor to it.
    const Place = input => [input.closest('tr').sectionRowIndex, Number(input.dataset.col)];
    const Input = (r, c) => body.rows[r] && body.rows[r].querySelectorAll('input')[c];
    // The cell of column `c`: an entry's input, or a result's cell, focusable
    // read only by the arrows (not by Tab), so that a selection takes results too.
    function CellAt(r, c) {
        if (c < kEntryColumns.length)
            return Input(r, c);
        const td = body.rows[r].cells[1 + c];
        if (!td.hasAttribute('tabindex')) {
            td.tabIndex = -1;
            td.dataset.col = String(c);
        }
        return td;
    }
    let anchor = null, focus = null, extending = false;
    function Selection() {
        if (!focus)
            return null;
        const [a, f] = [anchor || focus, focus];
        return {top: Math.min(a[0], f[0]), bottom: Math.max(a[0], f[0]), left: Math.min(a[1], f[1]),
            right: Math.max(a[1], f[1])};
    }
    function ShowSelection() {
        for (const td of body.querySelectorAll('td.selected'))
            td.classList.remove('selected');
        const s = Selection();
        if (!s || (s.top === s.bottom && s.left === s.right))
            return;
        for (let r = s.top; r <= s.bottom; ++r)
            for (let c = s.left; c <= s.right; ++c)
                (c < kEntryColumns.length ? Input(r, c).parentElement : CellAt(r, c)).classList.add('selected');
    }
    function MoveTo(r, c, extend) {
        const rows = doc.rows.length;
        r = Math.max(0, Math.min(rows - 1, r));
        c = Math.max(0, Math.min(kAllColumns - 1, c));
        const next = CellAt(r, c);
        if (!extend)
            anchor = null;
        else if (!anchor)
            anchor = focus;
        extending = extend;
        if (next === document.activeElement) {
            // no move (the first or last row, or column): what is typed next starts afresh
            focus = [r, c];
            ShowSelection();
            if (next.tagName === 'INPUT') {
                editing = {input: next, text: next.value, typing: false, step: null};
                next.select();
            }
        } else {
            next.focus();
        }
        extending = false;
        if (extend)
            ShowSelection();
    }
    // Enter or ↓ on the last row: the cell kept, and a new row to go on in, as a spreadsheet gives.
    function Below(r, c) {
        if (r === doc.rows.length - 1) {
            editing = null;
            Change([['insert', doc.rows.length, [EmptyRow()]]]);
        }
        MoveTo(r + 1, c, false);
    }

    body.addEventListener('focusin', event => {
        const input = event.target;
        focus = Place(input);
        if (!extending) {
            anchor = null;  // a click or Tab, not Shift with an arrow: the cell alone
            ShowSelection();
        }
        if (input.tagName !== 'INPUT') {
            editing = null;  // a result: read only
            return;
        }
        editing = {input, text: input.value, typing: false, step: null};
        input.select();
    });
    // A click into the focused cell edits it, as F2 does.
    body.addEventListener('pointerdown', event => {
        if (editing && event.target === editing.input)
            editing.typing = true;
        anchor = null;
    });
    body.addEventListener('input', event => {
        const input = event.target;
        const [r, c] = Place(input);
        const change = [['cell', r, c, input.value]];
        const mine = editing && editing.input === input;
        if (mine && editing.step && undo[undo.length - 1] === editing.step) {
            Apply(change);  // the same cell typed on: one undo step for all its keys
            editing.step.redo = change;
            Send(change);
            Changed();
        } else {
            const step = Change(change);
            if (mine)
                editing.step = step;
        }
    });
    // The spreadsheet's keys over the inputs.
    body.addEventListener('keydown', event => {
        const input = event.target;
        if (input.tagName !== 'INPUT' && !(input.tagName === 'TD' && input.dataset.col))
            return;
        const [r, c] = Place(input);
        const typing = editing && editing.input === input && editing.typing;
        const modifier = event.ctrlKey || event.metaKey;
        const Done = () => event.preventDefault();
        if (modifier && !event.altKey && (event.key === 'z' || event.key === 'Z')) {
            Done();
            (event.shiftKey ? Redo : Undo)();
            return;
        }
        if (modifier && (event.key === 'y' || event.key === 'Y')) {
            Done();
            Redo();
            return;
        }
        // 插入行 and 删除行 by the desktop window's keys; none is typed text.
        if (!event.altKey && ((modifier && (event.key === '+' || event.key === '=')) ||
            (!modifier && !event.shiftKey && event.key === 'Insert'))) {
            Done();
            InsertRow();
            return;
        }
        if (modifier && !event.altKey && event.key === '-') {
            Done();
            RemoveRows();
            return;
        }
        if (modifier || event.altKey)
            return;
        if (input.tagName !== 'INPUT') {
            // a result: the arrows and Enter move; nothing edits it
            const moves = {ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1],
                Enter: [-1, 0]};  // with Shift: Enter alone goes below
            if (event.key === 'Delete') {
                Done();
                SetBlock(Selection(), () => '');
            } else if ((event.key === 'Enter' || event.key === 'ArrowDown') && !event.shiftKey) {
                Done();
                Below(r, c);
            } else if (moves[event.key]) {
                Done();
                MoveTo(r + moves[event.key][0], c + moves[event.key][1], event.shiftKey && event.key !== 'Enter');
            }
            return;
        }
        switch (event.key) {
        case 'ArrowUp': Done(); MoveTo(r - 1, c, event.shiftKey); break;
        case 'ArrowDown':
            Done();
            if (event.shiftKey)
                MoveTo(r + 1, c, true);
            else
                Below(r, c);
            break;
        case 'ArrowLeft':
        case 'ArrowRight':
            if (typing)
                return;
            Done();
            MoveTo(r, c + (event.key === 'ArrowLeft' ? -1 : 1), event.shiftKey);
            break;
        case 'Enter':
            Done();
            if (event.shiftKey)
                MoveTo(r - 1, c, false);
            else
                Below(r, c);
            break;
        case 'F2':
            Done();
            editing.typing = true;
            input.setSelectionRange(input.value.length, input.value.length);
            break;
        case 'Escape':
            Done();
            if (editing && editing.input === input && editing.step && undo[undo.length - 1] === editing.step) {
                undo.pop();
                Apply(editing.step.undo);
                Send(editing.step.undo);
                Changed();
            }
            editing = {input, text: input.value, typing: false, step: null};
            input.select();
            break;
        case 'Delete':
            if (typing)
                return;
            Done();
            SetBlock(Selection(), () => '');
            break;
        }
    });

    // Each cell of the block `s` set to what `text(r, c)` gives, as one change.
    function SetBlock(s, text) {
        const changes = [];
        for (let r = s.top; r <= s.bottom; ++r)
            for (let c = s.left; c <= Math.min(s.right, kEntryColumns.length - 1); ++c)
                if (doc.rows[r].entries[c] !== text(r, c))
                    changes.push(['cell', r, c, text(r, c)]);
        editing = null;
        if (changes.length)
            Change(changes);
        if (focus && focus[1] < kEntryColumns.length)
            Input(...focus).select();
    }

    // A block pasted from a spreadsheet into the focused cell and its
    // neighbours, rows added as it needs; a first line naming columns puts
    // each column where its name says. One cell's text alone is the
    // input's own paste.
    body.addEventListener('paste', event => {
        const text = event.clipboardData && event.clipboardData.getData('text/plain');
        if (event.target.tagName !== 'INPUT' || !text || !/[\t\r\n]/.test(text.replace(/(\r\n|\r|\n)$/, '')))
            return;
        event.preventDefault();
        const pasted = JSON.parse(CoreCall(core, new TextEncoder().encode(text), (p, n) => core._duct_schedule_paste(p, n)));
        if (pasted.error) {
            Alert(kScheduleTexts.pasteFailed(pasted.error));
            return;
        }
        const [r0, c0] = Place(event.target);
        const lines = pasted.columns ? pasted.cells.slice(1) : pasted.cells;
        const width = lines.reduce((n, l) => Math.max(n, l.length), 0);
        const columns = pasted.columns || Array.from({length: width}, (_, j) => c0 + j);
        const added = Math.max(0, r0 + lines.length - doc.rows.length);
        const changes = added ? [['insert', doc.rows.length, Array.from({length: added}, EmptyRow)]] : [];
        lines.forEach((cells, i) => {
            const entries = doc.rows[r0 + i] ? doc.rows[r0 + i].entries : [];
            cells.forEach((cell, j) => {
                const c = columns[j];
                if (c >= 0 && c < kEntryColumns.length && (entries[c] ?? '') !== cell)
                    changes.push(['cell', r0 + i, c, cell]);
            });
        });
        editing = null;
        if (changes.length)
            Change(changes);
        Input(r0, c0).select();
        const cut = pasted.columns ? 0 : c0 + width - kEntryColumns.length;
        const said = [pasted.unknown, cut > 0 && kScheduleTexts.pasteCut(cut)].filter(Boolean).join(' ');
        if (said)
            Alert(said);
    });
    // A selection copied as tab-separated text, entries and results as
    // they show, by the core's writer; a part of one cell's text being
    // edited is the input's own copy, and text dragged over by the mouse the
    // browser's. A result cell focused is no text field: its copy is the document's.
    document.addEventListener('copy', event => {
        const s = Selection();
        const input = document.activeElement;
        if (!s || !core || !body.contains(input) || (input.tagName !== 'INPUT' && !getSelection().isCollapsed))
            return;
        const whole = input.tagName !== 'INPUT' ||
            (input.selectionStart === 0 && input.selectionEnd === input.value.length);
        if (s.top === s.bottom && s.left === s.right && !whole)
            return;
        event.preventDefault();
        event.clipboardData.setData('text/plain',
            CoreText(core, core._duct_schedule_copy(s.top, s.left, s.bottom, s.right, separator.charCodeAt(0))));
    });

    function InsertRow() {
        const at = focus ? focus[0] : doc.rows.length;
        editing = null;
        Change([['insert', at, [EmptyRow()]]]);
        MoveTo(at, focus ? focus[1] : 0, false);
    }
    function RemoveRows() {
        const s = Selection() || {top: doc.rows.length - 1, bottom: doc.rows.length - 1, left: 0};
        const count = s.bottom - s.top + 1;
        anchor = null;
        editing = null;
        Change([['remove', s.top, count], ...(count === doc.rows.length ? [['insert', 0, [EmptyRow()]]] : [])]);
        MoveTo(Math.min(s.top, doc.rows.length - 1), s.left, false);
    }

    // A file opened is read in the page, by the core's reader.
    fileInput.addEventListener('change', async () => {
        const [file] = fileInput.files;
        fileInput.value = '';
        if (!file || !core)
            return;
        if (file.size > kMaxFileBytes) {
            Alert(kScheduleTexts.fileTooLarge(file.name));
            return;
        }
        const bytes = new Uint8Array(await file.arrayBuffer());
        const read = JSON.parse(CoreCall(core, bytes, (p, n) => core._duct_schedule_read(p, n, separator.charCodeAt(0))));
        if (read.error) {
            Alert(kScheduleTexts.fileFailed(file.name, read.error));
            return;
        }
        Replace({settings: read.settings, extraColumns: read.extraColumns,
            rows: read.rows.length ? read.rows : [EmptyRow()]}, file.name);
    });
    // Saved as a download made in the page, by the core's writer.
    function Save() {
        const bytes = CoreText(core, core._duct_schedule_write(separator.charCodeAt(0), 1), true);
        const url = URL.createObjectURL(new Blob([bytes], {type: 'text/csv'}));
        const a = Element('a', {href: url, download: kScheduleTexts.fileName});
        document.body.append(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url));
    }
    // The schedule in the address, and on the clipboard where the browser lets it.
    // A link carries its numbers with a full stop, as the main window's
    // does, so that it gives the same schedule in every language.
    async function CopyLink() {
        const carried = InLinkForm(doc.settings, doc.rows.map(r => r.entries), separator, '.');
        const fragment = await ScheduleLink(carried.settings, carried.rows);
        if (!fragment) {
            Alert(kScheduleTexts.linkTooLarge);
            return;
        }
        const link = location.href.split('#')[0] + fragment;
        if (link.length > kMaxLinkLength) {
            Alert(kScheduleTexts.linkTooLong(link.length));
            return;
        }
        history.replaceState(history.state, '', fragment);
        // The click's user activation outlasts the packing's few milliseconds.
        try {
            await navigator.clipboard.writeText(link);
            Say(kScheduleTexts.linkCopied(link.length));
        } catch {
            Say(kScheduleTexts.linkInAddress(link.length));
        }
    }
    // The schedule shown, as storage keeps it, kept in the view's history
    // entry too, as the main window's entries are (page_history.js), so
    // that Back or Forward to the entry shows it again (OpenLink).
    function KeepInEntry(text) {
        if (!Shown())
            return;
        try {
            history.replaceState({...history.state, schedule: text}, '');
        } catch {
            // more than the browser's entry holds: the entry keeps none, and shows the schedule as it stands
            const rest = {...history.state};
            delete rest.schedule;
            history.replaceState(rest, '');
        }
    }
    // What the view shows at its address: where Back or Forward comes to
    // an entry of it (`returning`), the schedule the entry kept, as the
    // main window does; else the schedule a link there gives, once
    // unpacked, which replaces the one shown. A link refused (cut short,
    // too large) is said, and the schedule shown stays.
    let opening = 0;  // the latest opening, which one started before it does not undo
    async function OpenLink(returning) {
        const mine = ++opening;
        const kept = returning && Shown() && history.state && history.state.schedule;
        if (typeof kept === 'string') {
            let next = null;
            try {
                next = StoredSchedule(JSON.parse(kept));
            } catch {
                // not what this page kept: the schedule as it is
            }
            if (next && JSON.stringify(next) !== JSON.stringify(doc)) {
                Record(ReplaceChanges(next));
                Store();
                Say('');  // what was said of the schedule left no longer holds
            }
            return;
        }
        if (!core)
            return;  // the core not yet there, which opens it
        const carried = await ScheduleFromLink(location.hash, kSchedule.settings.length, kEntryColumns.length,
            kSchedule.maxLength);
        if (!carried || mine !== opening)
            return;  // no link: the schedule as it is; or another address since
        if (carried.refused) {
            Alert(carried.refused === 'incomplete' ? kScheduleTexts.linkIncomplete : kScheduleTexts.linkRefused);
            return;
        }
        const linked = InLinkForm(carried.settings, carried.rows, '.', separator);
        const rows = linked.rows.map(entries => ({entries, extra: []}));
        const next = {settings: linked.settings, extraColumns: [], rows: rows.length ? rows : [EmptyRow()]};
        if (JSON.stringify(next) !== JSON.stringify(doc)) {
            Record(ReplaceChanges(next));
            Store();
            Say(kScheduleTexts.linkOpened);
        }
    }

    // The views: the schedule at its address, the main window elsewhere.
    const Shown = () => location.hash.startsWith(kScheduleView);
    function ShowView(moved) {
        const shown = Shown();
        if (moved && shown === !view.hidden)
            return;  // the same view: another entry of it (the help window's), the focus where it is
        document.body.classList.toggle('schedule-shown', shown);
        view.hidden = !shown;
        if (shown)
            KeepInEntry(JSON.stringify(doc));
        try {
            localStorage.setItem(kScheduleLeftKey, shown ? kScheduleView : '');
        } catch {
            // no storage: the app opens on the main window
        }
        document.title = shown ? kScheduleTexts.title : kMain.caption;
        if (!moved)
            return;
        if (shown)
            title.focus();
        else
            opener.focus();
    }
    // Back to the main window goes back in history where the view was
    // opened from it in this page, so that Forward comes here again.
    let openedHere = false;
    back.addEventListener('click', event => {
        event.preventDefault();
        if (openedHere) {
            openedHere = false;
            history.back();  // popstate shows the main window
            return;
        }
        history.pushState(history.state, '', location.pathname + location.search);
        ShowView(true);
    });
    function Open() {
        history.pushState(history.state, '', kScheduleView);
        openedHere = true;
        ShowView(true);
    }
    opener.addEventListener('click', event => {
        event.preventDefault();
        Open();
    });
    function Moved(event) {
        if (event.type === 'hashchange')
            OpenLink(true);
        else
            openedHere &&= Shown();
        ShowView(true);
    }
    addEventListener('hashchange', Moved);
    addEventListener('popstate', Moved);
    // The date in the page's language, as the rest of the sheet, whatever the browser's.
    const ShowDate = () => { date.textContent = kScheduleTexts.date + new Date().toLocaleDateString(document.documentElement.lang); };
    addEventListener('beforeprint', ShowDate);
    ShowDate();

    let kept = null;
    try {
        kept = StoredSchedule(JSON.parse(localStorage.getItem(kScheduleStoreKey)));
    } catch {
        // nothing kept, or no storage: an empty schedule
    }
    Apply(LoadChanges(kept && kept.rows.length ? kept : EmptySchedule()));
    if (atStart)
        ShowView(false);

    return {
        Open,
        Moved,
        CoreReady(started) {
            core = started;
            separator = DecimalSeparator(core);
            Send(LoadChanges(doc));
            OpenLink(false);
            if (Shown() && document.activeElement === document.body)
                title.focus();
        },
    };
}

// The schedule's view at the page's start: built at once where the page
// opens on it, else at its first need (its link, an address of it from
// Back, Forward or a link), so that the main window's start does not wait
// for a view it may never show. Returns CoreReady for the core once it has started.
function StartSchedule() {
    const shown = () => location.hash.startsWith(kScheduleView);
    try {
        // The installed app opens where it was left: on the schedule, if it was shown.
        if (matchMedia('(display-mode: standalone)').matches && !location.hash &&
            localStorage.getItem(kScheduleLeftKey) === kScheduleView)
            history.replaceState(history.state, '', kScheduleView);
    } catch {
        // no storage: the app opens on the main window
    }
    let built = null, core = null;
    const Build = () => {
        if (!built) {
            built = BuildSchedule(false);
            if (core)
                built.CoreReady(core);
        }
        return built;
    };
    if (shown()) {
        built = BuildSchedule(true);
    } else {
        try {
            localStorage.setItem(kScheduleLeftKey, '');  // the main window shown: where the app opens
        } catch {
            // no storage: the app opens on the main window
        }
        // Once built, the view's own handlers, which come after these, take each event.
        document.getElementById('ScheduleLink').addEventListener('click', event => {
            if (built)
                return;
            event.preventDefault();
            Build().Open();
        });
        const Moved = event => {
            if (!built && shown())
                Build().Moved(event);
        };
        addEventListener('hashchange', Moved);
        addEventListener('popstate', Moved);
    }
    return {
        CoreReady(started) {
            core = started;
            if (built)
                built.CoreReady(started);
        },
    };
}
