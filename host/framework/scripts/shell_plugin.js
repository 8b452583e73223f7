// Links that would open a new window with a web, mail or telephone address
// are asked of the shell-open command instead of the browser view.
(function () {
  'use strict';
  var core = window.__FOLIRA__ && window.__FOLIRA__.core;
  if (!core) return;
  var OPENABLE = /^(https?:\/\/|mailto:|tel:)/;
  window.addEventListener('DOMContentLoaded', function () {
    document.body.addEventListener('click', function (event) {
      var target = event.target;
      while (target && target.nodeName !== 'A') target = target.parentElement;
      if (!target) return;
      var href = target.getAttribute('href') || '';
      if (href !== '' && OPENABLE.test(href) && target.target === '_blank') {
        event.preventDefault();
        core.invoke('plugin:shell|open', { path: href }).catch(function () {});
      }
    });
  });
})();
