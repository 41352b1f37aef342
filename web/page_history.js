'use strict';
// What the page keeps in its history entry, as a browser keeps a form's
// fields: the main window's entries and what it shows, so that Back,
// Forward and reload find them again; and the help window as an entry of
// its own, so that Back closes it and Forward opens it again.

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
// ties the help window to an entry of its own. Returns what the start
// finds kept (null when nothing is) and a function that forgets it.
function KeepInHistory(form, controls, element, helpWindow, openHelp) {
    const kept = history.state && typeof history.state.window === 'object' ? history.state : null;
    const Keep = () => history.replaceState({window: WindowState(controls, element), help: helpWindow.open}, '');
    // Every keystroke: what the page keeps as it is left is not kept.
    form.addEventListener('input', Keep);
    form.addEventListener('change', Keep);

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
            history.replaceState(null, '');
        },
    };
}
