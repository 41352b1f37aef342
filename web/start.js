'use strict';
// The page's start, once its markup has been painted (run_after_paint.js,
// where the core has been compiling since the page loaded): the windows,
// which the markup already shows, wired at once, and the core started.
// Ready for input when the core is there.

// Where the program cannot run, the page says so and why, in the windows'
// place, instead of showing windows that do nothing.
function ShowStartFailure(text, reason) {
    for (const id of kWindowIds)
        document.getElementById(id).remove();
    const why = reason ? [Element('p', {id: 'Failed_reason', lang: 'en', text: reason})] : [];
    document.body.append(Element('section', {id: 'Failed', class: 'window notice', role: 'alert'},
        Element('p', {id: 'Failed_text', text}), ...why));
}

if (typeof WebAssembly !== 'object') {
    ShowStartFailure(NoWebAssemblyText(kMain.caption));
} else {
    // The core's glue instantiates the module compiled at load; a failure
    // there ends the start as the glue's own do.
    let Fail = null;
    const failure = new Promise((_, reject) => { Fail = reject; });
    const core = DuctCore({
        instantiateWasm(imports, receive) {
            kCoreModule.then(module => WebAssembly.instantiate(module, imports))
                .then(instance => receive(instance), Fail);
            return {};
        },
    });
    // The schedule's view first where the page may open on it (its address,
    // or the installed app, which opens where it was left), so that the
    // main window is not shown; else once the main window is ready for
    // input, which its start (its storage's first use, some milliseconds)
    // would delay: its link, followed before, gives the view's address,
    // which the view's start then opens.
    const scheduleFirst = location.hash.startsWith(kScheduleView) || matchMedia('(display-mode: standalone)').matches;
    const schedule = scheduleFirst ? StartSchedule() : null;
    const windows = Start();
    Promise.race([core, failure]).then(started => {
        windows.CoreReady(started);
        schedule?.CoreReady(started);
        performance.mark('ductcalc-ready');  // ready for input: what the start-up benchmark times
        if (!schedule)
            setTimeout(() => StartSchedule().CoreReady(started));
    }).catch(error => ShowStartFailure(StartFailedText(kMain.caption), String(error && error.message || error)));
}
