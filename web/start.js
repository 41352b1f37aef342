'use strict';
// The page's start: the core from its binary, then the windows.

// The core's binary from its base64, with a plain loop: the quickest way
// every browser has.
function CoreBinary() {
    const text = atob(kCoreWasmBase64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
    return bytes;
}

DuctCore({wasmBinary: CoreBinary()}).then(core => {
    Start(core);
    performance.mark('ductcalc-ready');  // ready for input: what the start-up benchmark times
});
