// offline.js: the page kept by its service worker (service-worker.js), so that it opens again with no
// network. Each time a page opens it asks for a newer version; one fetched whole while an older one
// served is taken up the next time a page opens: the page reloads at once into it, before anything
// has been played.
'use strict';
(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const workers = navigator.serviceWorker;
  function takeOver(waiting) {
    workers.addEventListener('controllerchange', function () { location.reload(); });
    waiting.postMessage('take over');
  }
  workers.register('service-worker.js').then(function (registration) {
    if (registration.waiting && workers.controller) takeOver(registration.waiting);
    // Asked once the page has loaded: chromium lets a check asked sooner pass unmade.
    else if (workers.controller) setTimeout(function () { registration.update().catch(function () {}); }, 1000);
  }).catch(function (error) {
    console.log('This page will not open offline: ' + error.message);
  });
})();
