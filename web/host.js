'use strict';
// On a host, the page keeps itself for use offline: its worker
// (kWorkerFile, service_worker.js.in) keeps the page's folder. It is
// registered once the page has loaded, so that it takes nothing from the
// start.
if ('serviceWorker' in navigator)
    addEventListener('load', () => navigator.serviceWorker.register(kWorkerFile));
