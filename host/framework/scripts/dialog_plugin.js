// alert() shows the native message box and returns at once; confirm() is
// replaced alike (the interface uses its own dialogs).
(function () {
  'use strict';
  var core = window.__FOLIRA__ && window.__FOLIRA__.core;
  if (!core) return;
  function show(message) {
    core.invoke('plugin:dialog|message', { message: String(message) }).catch(function () {});
  }
  window.alert = function (message) { show(message === undefined ? '' : message); };
  window.confirm = function (message) { show(message === undefined ? '' : message); return false; };
})();
