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

// A browser refuses a page that rewrites its history entry more than about
// 200 times in 10 s (Firefox with an error): at most one rewrite in this.
const kKeepEveryMs = 100;

// A link that reproduces a calculation: the entries in the address's
// fragment, which is never sent to a server, by control name, a choice as 1
// or 0: "#RadioButton_yuan=1&ComboBox_D=500&Edit_InG=5000".
function EntriesLink(entries, element) {
    const state = WindowState(entries, element);
    const link = new URLSearchParams();
    for (const [name, value] of Object.entries(state))
        link.set(name, typeof value === 'boolean' ? (value ? '1' : '0') : value);
    return '#' + link;
}

// The entries a link gives, as WindowState gives them; null when it names
// none. A text is taken as it is, whatever it holds, as if typed.
function EntriesFromLink(fragment, entries) {
    const link = new URLSearchParams(fragment.replace(/^#/, ''));
    const state = {};
    for (const c of entries) {
        const value = link.get(c.name);
        if (value !== null)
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

// Keeps the window's state in the current history entry as it changes, and
// ties the help window to an entry of its own. Returns what the start finds
// kept (null when nothing is); Keep, for a calculation with its link;
// helpOpened, for the help window's entry; and Forget, for 退出.
function KeepInHistory(form, controls, element, helpWindow, openHelp) {
    const kept = history.state && typeof history.state.window === 'object' ? history.state : null;
    // What the page keeps as it is left is not kept, so a keystroke is kept
    // at once, or, within kKeepEveryMs of the last, just after it; a
    // calculation at once, with its link, `address`, as the page's address
    // (no new entry).
    let address = undefined, last = -Infinity, pending = 0;
    const Write = () => {
        clearTimeout(pending);
        pending = 0;
        last = performance.now();
        history.replaceState({window: WindowState(controls, element), help: helpWindow.open}, '', address);
    };
    const Keep = newAddress => {
        if (newAddress !== undefined) {
            address = newAddress;
            Write();
        } else if (!pending) {
            pending = setTimeout(Write, Math.max(0, last + kKeepEveryMs - performance.now()));
        }
    };
    form.addEventListener('input', () => Keep());
    form.addEventListener('change', () => Keep());

    const helpOpened = () => history.pushState({window: WindowState(controls, element), help: true}, '');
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
        Keep,
        helpOpened,
        Forget() {
            clearTimeout(pending);
            history.replaceState(null, '', location.pathname + location.search);  // a link's entries too
        },
    };
}
