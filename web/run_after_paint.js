'use strict';
// The page's one running script at load. The page's own script is held as
// text (PageScript), so that the browser paints the windows' markup as it
// paints static HTML, without first compiling and running a script of a
// hundred kilobytes. It runs just after that first paint, or at the first
// input before it, ahead of that input's own handlers. The policy allows it
// by its hash, as it allows this one. The core (CoreBinary) starts
// compiling at once, on the browser's own threads, behind the paint.

// The core's binary, gzipped, from its base64 (the build's): the browser's
// own decoder where it has one, else a plain loop, the quickest way every
// browser has; then inflated by the browser, behind the paint.
function CoreBinary() {
    const base64 = document.getElementById('CoreBinary').textContent;
    let bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64) : null;
    if (!bytes) {
        const text = atob(base64);
        bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i)
            bytes[i] = text.charCodeAt(i);
    }
    return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
}

// The core's compiled module, for the page's script (start.js); none where
// the browser has no WebAssembly, which the page's script then says.
const kCoreModule = typeof WebAssembly === 'object' ? CoreBinary().then(binary => WebAssembly.compile(binary)) : null;

(() => {
    const kInputs = ['pointerdown', 'keydown', 'focusin', 'input', 'click'];
    let ran = false;
    function Run() {
        if (ran)
            return;
        ran = true;
        for (const type of kInputs)
            removeEventListener(type, Run, true);
        const script = document.createElement('script');
        script.textContent = document.getElementById('PageScript').textContent;
        document.body.append(script);
    }
    // A page that comes back with what was typed (reload, Back, Forward:
    // its history entry, or its tab's storage) or opens a link shows those
    // entries in its first paint, not the initial ones for a frame.
    let returning = history.state !== null || location.hash !== '';
    try {
        returning ||= sessionStorage.length > 0;
    } catch {
        // no storage for this page: nothing kept there
    }
    if (returning) {
        Run();
        return;
    }
    for (const type of kInputs)
        addEventListener(type, Run, true);
    // A frame's callbacks run just before its paint, and a task they queue just after it.
    requestAnimationFrame(() => setTimeout(Run));
})();
