'use strict';
// On a host, the page keeps itself for use offline: its worker
// (kWorkerFile, service_worker.js.in) keeps the page's folder. It is
// registered once the page has loaded, so that it takes nothing from the
// start; the page's script may run before or after that.
// Only over HTTP(S): from disk a browser refuses a worker, with an error.
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    const Register = () => navigator.serviceWorker.register(kWorkerFile);
    if (document.readyState === 'complete')
        Register();
    else
        addEventListener('load', Register);
}
