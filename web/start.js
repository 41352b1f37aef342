'use strict';
// The page's start, once its markup has been painted (run_after_paint.js):
// the windows, which the markup already shows, wired at once, then the core
// from its binary. Ready for input when the core is there.

// The core's binary from its base64: the browser's own decoder where it has
// one, else a plain loop, the quickest way every browser has.
function CoreBinary() {
    if (Uint8Array.fromBase64)
        return Uint8Array.fromBase64(kCoreWasmBase64);
    const text = atob(kCoreWasmBase64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
    return bytes;
}

// Where the program cannot run, the page says so and why, in the windows'
// place, instead of showing windows that do nothing.
function ShowStartFailure(text, reason) {
    for (const id of kWindowIds)
        document.getElementById(id).remove();
    const why = reason ? [Element('p', {id: 'Failed_reason', lang: 'en', text: reason})] : [];
    document.body.append(Element('section', {id: 'Failed', class: 'window', role: 'alert'},
        Element('p', {id: 'Failed_text', text}), ...why));
}

if (typeof WebAssembly !== 'object') {
    ShowStartFailure(NoWebAssemblyText(kDesign.main.caption));
} else {
    // The core compiles on the browser's own threads while the windows are wired.
    const core = DuctCore({wasmBinary: CoreBinary()});
    const windows = Start();
    core.then(started => windows.CoreReady(started)).then(() => {
        performance.mark('ductcalc-ready');  // ready for input: what the start-up benchmark times
    }).catch(error => ShowStartFailure(StartFailedText(kDesign.main.caption), String(error && error.message || error)));
}
