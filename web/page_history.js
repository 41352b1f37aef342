'use strict';
// What the page keeps in its history entry, as a browser keeps a form's
// fields: the main window's entries and what it shows, so that Back,
// Forward and reload find them again; the help window as an entry of its
// own, so that Back closes it and Forward opens it again; and the entries
// of the last calculation in the page's address, to share as a link.

// The main window as it stands, by control name: a choice's state, a
// field's text, a label's caption.
function WindowState(controls, element) {
    const state = {};
    for (const c of controls) {
        const e = element(c.name);
        if (c.kind === 'radio' || c.kind === 'check')
            state[c.name] = e.checked;
        else if (c.kind === 'combo' || c.kind === 'edit')
            state[c.name] = e.value;
        else if (c.kind === 'label')
            state[c.name] = e.textContent;
    }
    return state;
}

// The main window as a start shows it, by the description, as WindowState
// gives it: the checked choices, the combo boxes' texts, empty fields, the
// labels' captions.
function InitialWindowState(controls) {
    const state = {};
    for (const c of controls) {
        if (c.kind === 'radio' || c.kind === 'check')
            state[c.name] = Boolean(c.checked);
        else if (c.kind === 'combo' || c.kind === 'edit')
            state[c.name] = c.text || '';
        else if (c.kind === 'label')
            state[c.name] = c.caption;
    }
    return state;
}

// A history entry's rewrite costs more than a calculation (a millisecond in
// Chromium), and a browser refuses a page that rewrites it more than about
// 200 times in 10 s (Firefox with an error): it is rewritten this long
// after a change, with every change since.
const kKeepEveryMs = 100;

// What the page held as it was left, for a reload, in the tab's session
// storage under this name: Chromium does not keep a history entry
// rewritten as the page is left, nor Firefox one rewritten as it is hidden.
const kLeftKey = 'ductcalc-left';

// A link that reproduces a calculation: the entries, as WindowState gives
// them, in the address's fragment, which is never sent to a server, by
// control name, a choice as 1 or 0: "#RadioButton_yuan=1&ComboBox_D=500&Edit_InG=5000".
// A link means the same in every language: its numbers are written with
// '.', from the texts typed with `separator` (InSeparatorForm).
function EntriesLink(state, separator) {
    const link = new URLSearchParams();
    for (const [name, value] of Object.entries(state))
        link.set(name, typeof value === 'boolean' ? (value ? '1' : '0') : InSeparatorForm(value, separator, '.'));
    return '#' + link;
}

// The entries a link gives, as WindowState gives them, its numbers in the
// link's form, with '.'; null when it names none. A text is taken as it
// is, whatever it holds, as if typed. A radio
// button is taken only as checked, which unchecks its partner, so that a
// pair always has one checked.
function EntriesFromLink(fragment, entries) {
    const link = new URLSearchParams(fragment.replace(/^#/, ''));
    const state = {};
    for (const c of entries) {
        const value = link.get(c.name);
        if (value === null || (c.kind === 'radio' && value !== '1'))
            continue;
        state[c.name] = c.kind === 'radio' || c.kind === 'check' ? value === '1' : value;
    }
    return Object.keys(state).length ? state : null;
}

// Puts back what WindowState gave; a control it does not name keeps its
// initial state, and a value of the wrong type is not taken.
function RestoreWindowState(controls, element, state) {
    for (const c of controls) {
        const value = state[c.name];
        const e = element(c.name);
        if ((c.kind === 'radio' || c.kind === 'check') && typeof value === 'boolean')
            e.checked = value;
        else if ((c.kind === 'combo' || c.kind === 'edit') && typeof value === 'string')
            e.value = value;
        else if (c.kind === 'label' && typeof value === 'string')
            e.textContent = value;
    }
}

// What the page held as it was left, if this start is its reload; once.
// Only a reload asks the storage, whose first use costs a start several
// milliseconds; a browser that keeps no storage for the page (a setting)
// has nothing.
function TakeLeftState() {
    const [navigation] = performance.getEntriesByType('navigation');
    if (!navigation || navigation.type !== 'reload')
        return null;
    try {
        const text = sessionStorage.getItem(kLeftKey);
        sessionStorage.removeItem(kLeftKey);
        const left = text ? JSON.parse(text) : null;
        return left && left.window && typeof left.window === 'object' ? left : null;
    } catch {
        return null;
    }
}

// Keeps the window's state in the current history entry as it changes, and
// ties the help window to an entry of its own. Returns what the start finds
// kept (null when nothing is); Calculated, for a calculation's entries,
// whose link becomes the page's address, its numbers from the texts typed
// with the separator Separator() gives; helpOpened, for the help window's
// entry; and Forget, for 退出.
function KeepInHistory(form, controls, element, helpWindow, openHelp, Separator) {
    const entry = history.state && history.state.window && typeof history.state.window === 'object'
        ? history.state : null;
    const left = TakeLeftState();
    const kept = left ? {window: left.window, help: Boolean(entry && entry.help)} : entry;
    // The address the entry takes at its next rewrite (undefined: as it
    // is), and the entries of a calculation since, whose link it becomes.
    let address = left ? left.address : undefined, calculated = null;
    let pending = 0, keeping = Boolean(kept);
    const Write = () => {
        clearTimeout(pending);
        pending = 0;
        if (calculated)
            address = EntriesLink(calculated, Separator());
        calculated = null;
        // In the schedule's view, its address stays, and what its entry keeps (schedule_view.js).
        const here = location.hash.startsWith(kScheduleView) ? undefined : address;
        history.replaceState({...history.state, window: WindowState(controls, element), help: helpWindow.open}, '', here);
    };
    const Keep = () => {
        keeping = true;
        if (!pending)
            pending = setTimeout(Write, kKeepEveryMs);
    };
    form.addEventListener('input', Keep);
    form.addEventListener('change', Keep);
    // The entry as the page is left; and for a reload, what it held.
    addEventListener('pagehide', () => {
        if (pending)
            Write();
        try {
            if (keeping)
                sessionStorage.setItem(kLeftKey, JSON.stringify({window: WindowState(controls, element), address}));
            else
                sessionStorage.removeItem(kLeftKey);  // what an earlier leaving kept (Back from another page)
        } catch {
            // no storage for the page: a reload finds what the entry kept
        }
    });
    if (left)
        Keep();  // the entry as it was left, and its address

    // Called before the help window opens: the main window's entry is kept
    // as it stands, and the help window's follows it.
    const helpOpened = () => {
        if (pending)
            Write();
        history.pushState({window: WindowState(controls, element), help: true}, '');
    };
    helpWindow.addEventListener('close', () => {
        if (history.state && history.state.help)
            history.back();
    });
    addEventListener('popstate', event => {
        const help = Boolean(event.state && event.state.help);
        if (!help && helpWindow.open)
            helpWindow.close();
        else if (help && !helpWindow.open && helpWindow.isConnected)
            openHelp();
    });
    return {
        kept,
        Calculated(entries) {
            calculated = entries;
            Keep();
        },
        helpOpened,
        Forget() {
            clearTimeout(pending);
            pending = 0;
            calculated = null;
            address = undefined;
            keeping = false;
            history.replaceState(null, '', location.pathname + location.search);  // a link's entries too
        },
    };
}
