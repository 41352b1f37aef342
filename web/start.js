'use strict';
// The page's start: the windows, which its markup already shows, wired at
// once; the core from its binary behind them.

// The core's binary from its base64, with a plain loop: the quickest way
// every browser has.
function CoreBinary() {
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
    const windows = Start();
    DuctCore({wasmBinary: CoreBinary()}).then(core => {
        windows.CoreReady(core);
        performance.mark('ductcalc-ready');  // ready for input: what the start-up benchmark times
    }).catch(error => ShowStartFailure(StartFailedText(kDesign.main.caption), String(error && error.message || error)));
}
