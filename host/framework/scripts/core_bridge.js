// The page side of the bridge: window.__FOLIRA__.core.invoke(name, args), and
// the callbacks the host runs for events (transformCallback gives the id a
// listener is registered with; the host calls runCallback(id, data)).
// Calls travel as POSTs to the local origin; a byte array (file contents)
// travels raw ahead of the JSON arguments, byte answers come back as plain
// arrays of numbers and text answers as plain strings.
(function () {
  'use strict';
  if (window.__FOLIRA__ || location.origin !== 'folira://app') return;
  var INVOKE_KEY = '__FOLIRA_INVOKE_KEY__';
  var BINARY_MIN_LENGTH = 64;
  var textDecoder = new TextDecoder('utf-8', { ignoreBOM: true });

  function isByteArray(value) {
    if (value instanceof Uint8Array) return true;
    if (!Array.isArray(value) || value.length < BINARY_MIN_LENGTH) return false;
    for (var i = 0; i < value.length; i++) {
      var n = value[i];
      if (typeof n !== 'number' || n < 0 || n > 255 || (n | 0) !== n) return false;
    }
    return true;
  }

  function toPlainArray(bytes) {
    var out = new Array(bytes.length);
    for (var i = 0; i < bytes.length; i++) out[i] = bytes[i];
    return out;
  }

  function encode(args) {
    var headers = { 'X-Folira-Invoke-Key': INVOKE_KEY };
    if (args instanceof Uint8Array || args instanceof ArrayBuffer) {
      headers['Content-Type'] = 'application/octet-stream';
      return { headers: headers, body: args };
    }
    var object = args === undefined ? {} : args;
    var binaryKey = null;
    if (object !== null && typeof object === 'object' && !Array.isArray(object)) {
      for (var key in object) {
        if (Object.prototype.hasOwnProperty.call(object, key) && isByteArray(object[key])) {
          binaryKey = key;
          break;
        }
      }
    }
    var json;
    var binary = null;
    if (binaryKey === null) {
      json = new TextEncoder().encode(JSON.stringify(object));
    } else {
      var rest = {};
      for (var name in object) {
        if (name !== binaryKey && Object.prototype.hasOwnProperty.call(object, name)) rest[name] = object[name];
      }
      json = new TextEncoder().encode(JSON.stringify(rest));
      binary = object[binaryKey] instanceof Uint8Array ? object[binaryKey] : new Uint8Array(object[binaryKey]);
      headers['X-Folira-Binary-Key'] = binaryKey;
    }
    headers['X-Folira-Json-Length'] = String(json.length);
    headers['Content-Type'] = 'application/octet-stream';
    if (binary === null) return { headers: headers, body: json };
    var body = new Uint8Array(binary.length + json.length);
    body.set(binary, 0);
    body.set(json, binary.length);
    return { headers: headers, body: body };
  }

  function invoke(name, args) {
    var request;
    try {
      request = encode(args);
    } catch (error) {
      return Promise.reject(String(error && error.message ? error.message : error));
    }
    return fetch('/__ipc/' + encodeURIComponent(name), {
      method: 'POST',
      headers: request.headers,
      body: request.body,
      cache: 'no-store',
    }).then(
      function (response) {
        var type = response.headers.get('Content-Type') || '';
        if (!response.ok) {
          return response.text().then(function (text) { throw text; });
        }
        // A byte-order mark at the start is part of the text (response.text() would drop it).
        if (type.indexOf('text/plain') === 0) {
          return response.arrayBuffer().then(function (buffer) { return textDecoder.decode(buffer); });
        }
        if (type.indexOf('application/octet-stream') === 0) {
          return response.arrayBuffer().then(function (buffer) { return toPlainArray(new Uint8Array(buffer)); });
        }
        return response.text().then(function (text) { return text === '' ? null : JSON.parse(text); });
      },
      function (error) {
        throw String(error && error.message ? error.message : error);
      }
    );
  }

  var callbacks = new Map();
  var nextCallback = 1;

  function transformCallback(callback, once) {
    var id = nextCallback++;
    callbacks.set(id, { callback: callback, once: !!once });
    return id;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  function runCallback(id, data) {
    var entry = callbacks.get(id);
    if (!entry) return;
    if (entry.once) callbacks.delete(id);
    entry.callback(data);
  }

  Object.defineProperty(window, '__FOLIRA__', {
    value: Object.freeze({
      core: Object.freeze({
        invoke: invoke,
        transformCallback: transformCallback,
        unregisterCallback: unregisterCallback,
        runCallback: runCallback,
      }),
    }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
