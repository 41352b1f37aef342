'use strict';
// The page's start: the tab's icon, the core from its binary, then the windows.

// The core's binary from its base64, with a plain loop: the quickest way
// every browser has.
function CoreBinary() {
    const text = atob(kCoreWasmBase64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
    return bytes;
}

// Where the program cannot run, the page says so and why, instead of
// staying blank.
function ShowStartFailure(text, reason) {
    const why = reason ? [Element('p', {id: 'Failed_reason', lang: 'en', text: reason})] : [];
    document.body.append(Element('section', {id: 'Failed', class: 'window', role: 'alert'},
        Element('p', {id: 'Failed_text', text}), ...why));
}

document.head.append(TabIcon());
if (typeof WebAssembly !== 'object') {
    ShowStartFailure(NoWebAssemblyText(kDesign.main.caption));
} else {
    DuctCore({wasmBinary: CoreBinary()}).then(core => {
        Start(core);
        performance.mark('ductcalc-ready');  // ready for input: what the start-up benchmark times
    }).catch(error => ShowStartFailure(StartFailedText(kDesign.main.caption), String(error && error.message || error)));
}
