// The page side of the bridge: window.__FOLIRA__.core.invoke(name, args), and
// the callbacks the host runs for events (transformCallback gives the id a
// listener is registered with; the host calls runCallback(id, data)).
// Calls travel as POSTs to the local origin; a byte array (file contents) or
// else a long text travels raw ahead of the JSON arguments, byte answers come
// back as plain arrays of numbers (or, for a caller that asks, as a Uint8Array) and text answers
// as plain strings.
(function () {
  'use strict';
  if (window.__FOLIRA__ || location.origin !== 'folira://app') return;
  var INVOKE_KEY = '__FOLIRA_INVOKE_KEY__';
  var CLOSE_WINDOW_COMMAND = '__FOLIRA_CLOSE_WINDOW_COMMAND__';
  var PRINT_COMMAND = '__FOLIRA_PRINT_COMMAND__';
  // The wire's header names and sizes, filled in from the host's table of them.
  var KEY_HEADER = '__FOLIRA_KEY_HEADER__';
  var BODY_LENGTH_HEADER = '__FOLIRA_BODY_LENGTH_HEADER__';
  var JSON_LENGTH_HEADER = '__FOLIRA_JSON_LENGTH_HEADER__';
  var JSON_HEADER = '__FOLIRA_JSON_IN_HEADER__';
  var BINARY_KEY_HEADER = '__FOLIRA_BINARY_KEY_HEADER__';
  var TEXT_KEY_HEADER = '__FOLIRA_TEXT_KEY_HEADER__';
  var BINARY_MIN_LENGTH = __FOLIRA_BINARY_MIN_LENGTH__;
  var RAW_TEXT_MIN_LENGTH = __FOLIRA_RAW_TEXT_MIN_LENGTH__;
  var JSON_HEADER_MAX_LENGTH = __FOLIRA_JSON_HEADER_MAX_LENGTH__;
  // Long copies between byte forms hand the thread back this often, so the page never freezes for long.
  var SLICE_BUDGET_MS = 8;
  var SLICE_LENGTH = 1 << 16;
  var textEncoder = new TextEncoder();
  var now = performance.now.bind(performance);

  // A new task without the clamp that nested timers get.
  var resumeQueue = [];
  var resumeChannel = new MessageChannel();
  resumeChannel.port1.onmessage = function () {
    resumeQueue.shift()();
  };
  function nextTask() {
    return new Promise(function (resolve) {
      resumeQueue.push(resolve);
      resumeChannel.port2.postMessage(null);
    });
  }

  /**
   * The time one transfer's copies have held the thread since they last handed it back; shared by
   * all of its slices, since chunks that have already arrived are taken without a task between them.
   */
  function Pacer() {
    this.since = now();
  }

  /**
   * Runs `step(from, to)` over 0 to `length` a slice at a time, handing the thread back between
   * slices once the pacer's budget is spent, so that no long copy freezes the page; stops at a step
   * that answers false, and answers whether none did. The steps are plain functions, which compile
   * better than loops inside async ones.
   */
  async function inSlices(length, step, pacer) {
    for (var from = 0; from < length; from += SLICE_LENGTH) {
      if (step(from, Math.min(length, from + SLICE_LENGTH)) === false) return false;
      if (now() - pacer.since >= SLICE_BUDGET_MS) {
        await nextTask();
        pacer.since = now();
      }
    }
    return true;
  }

  function copyToPlain(bytes, out, at) {
    return function (from, to) {
      for (var i = from; i < to; i++) out[at + i] = bytes[i];
    };
  }

  /** Copies numbers 0 to 255 into a byte array; false at the first element that is anything else. */
  function copyFromPlain(array, out) {
    return function (from, to) {
      for (var i = from; i < to; i++) {
        var n = array[i];
        if (typeof n !== 'number' || n < 0 || n > 255 || (n | 0) !== n) return false;
        out[i] = n;
      }
      return true;
    };
  }

  /**
   * Writes `text` as UTF-8 into `out` (three bytes for each UTF-16 unit is always room enough);
   * `written()` is the length so far. False at a lone surrogate, which UTF-8 cannot carry. This
   * engine's own encoder is several times slower, and cannot be sliced.
   */
  function utf8Writer(text, out) {
    var at = 0;
    var next = 0;
    var step = function (from, to) {
      var i = Math.max(from, next);
      while (i < to) {
        var c = text.charCodeAt(i);
        // Runs of ASCII, the bulk of most texts, in a loop of their own.
        while (c < 0x80) {
          out[at++] = c;
          if (++i >= to) {
            next = i;
            return true;
          }
          c = text.charCodeAt(i);
        }
        if (c < 0x800) {
          out[at++] = 0xc0 | (c >> 6);
          out[at++] = 0x80 | (c & 63);
        } else if (c < 0xd800 || c >= 0xe000) {
          out[at++] = 0xe0 | (c >> 12);
          out[at++] = 0x80 | ((c >> 6) & 63);
          out[at++] = 0x80 | (c & 63);
        } else {
          var low = text.charCodeAt(i + 1);
          if (c >= 0xdc00 || !(low >= 0xdc00 && low < 0xe000)) return false;
          c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
          i++;
          out[at++] = 0xf0 | (c >> 18);
          out[at++] = 0x80 | ((c >> 12) & 63);
          out[at++] = 0x80 | ((c >> 6) & 63);
          out[at++] = 0x80 | (c & 63);
        }
        i++;
      }
      next = i;
      return true;
    };
    step.written = function () {
      return at;
    };
    return step;
  }

  /** The chunks of an answer's body as they arrive. */
  async function eachChunk(response, take) {
    var reader = response.body.getReader();
    for (;;) {
      var chunk = await reader.read();
      if (chunk.done) return;
      await take(chunk.value);
    }
  }

  /** A byte answer as a plain array, converted chunk by chunk while the rest is still arriving. */
  async function readPlainBytes(response) {
    var pacer = new Pacer();
    var announced = response.headers.get('Content-Length');
    if (announced === null || !response.body) {
      var bytes = new Uint8Array(await response.arrayBuffer());
      var whole = new Array(bytes.length);
      await inSlices(bytes.length, copyToPlain(bytes, whole, 0), pacer);
      return whole;
    }
    // Made before the body arrives, so that filling its memory overlaps the transfer.
    var out = new Array(Number(announced));
    var filled = 0;
    await eachChunk(response, async function (chunk) {
      await inSlices(chunk.length, copyToPlain(chunk, out, filled), pacer);
      filled += chunk.length;
    });
    out.length = filled;
    return out;
  }

  /**
   * A byte answer as one Uint8Array, for callers that asked for bytes: each chunk is set into place
   * as it arrives, a copy the engine makes without holding the thread for long.
   */
  async function readByteArray(response) {
    var announced = response.headers.get('Content-Length');
    if (announced === null || !response.body) return new Uint8Array(await response.arrayBuffer());
    var out = new Uint8Array(Number(announced));
    var filled = 0;
    await eachChunk(response, function (chunk) {
      if (filled + chunk.length > out.length) {
        var grown = new Uint8Array(Math.max(out.length * 2, filled + chunk.length));
        grown.set(out.subarray(0, filled));
        out = grown;
      }
      out.set(chunk, filled);
      filled += chunk.length;
    });
    return filled === out.length ? out : out.slice(0, filled);
  }

  /** A text answer, decoded as it arrives; a byte-order mark at the start is part of the text. */
  async function readText(response) {
    var decoder = new TextDecoder('utf-8', { ignoreBOM: true });
    if (!response.body) return decoder.decode(await response.arrayBuffer());
    var parts = [];
    var pacer = new Pacer();
    await eachChunk(response, function (chunk) {
      return inSlices(
        chunk.length,
        function (from, to) {
          parts.push(decoder.decode(chunk.subarray(from, to), { stream: true }));
        },
        pacer
      );
    });
    parts.push(decoder.decode());
    return parts.join('');
  }

  function ownKeys(object) {
    var keys = [];
    for (var key in object) if (Object.prototype.hasOwnProperty.call(object, key)) keys.push(key);
    return keys;
  }

  function without(object, keys, left) {
    var rest = {};
    keys.forEach(function (key) {
      if (key !== left) rest[key] = object[key];
    });
    return rest;
  }

  function isPromise(value) {
    return value !== null && typeof value === 'object' && typeof value.then === 'function';
  }

  /**
   * The request for one call, or a promise of it when a long argument is converted in slices first:
   * the argument object as JSON, with at most one member taken out to travel raw. A byte array
   * (typed, or plain of at least 64 numbers 0 to 255) goes first; otherwise the longest long text
   * of an application command. `borrowed` marks a body that is the caller's own buffer.
   */
  function encode(name, args) {
    var headers = { 'Content-Type': 'application/octet-stream' };
    headers[KEY_HEADER] = INVOKE_KEY;
    var send = function (body, borrowed) {
      headers[BODY_LENGTH_HEADER] = String(body.byteLength);
      return { headers: headers, body: body, borrowed: !!borrowed };
    };
    var sendJson = function (value) {
      var json = textEncoder.encode(JSON.stringify(value));
      headers[JSON_LENGTH_HEADER] = String(json.length);
      return send(json);
    };
    if (args instanceof Uint8Array || args instanceof ArrayBuffer) return send(args, true);
    var object = args === undefined ? {} : args;
    if (object === null || typeof object !== 'object' || Array.isArray(object)) return sendJson(object);
    var keys = ownKeys(object);

    // The rest of the arguments ride in a header when short, so the raw member is the whole body.
    var sendRaw = function (rawHeader, key, raw, borrowed) {
      var rest = JSON.stringify(without(object, keys, key));
      var inHeader = encodeURIComponent(rest);
      headers[rawHeader] = key;
      if (inHeader.length <= JSON_HEADER_MAX_LENGTH) {
        headers[JSON_HEADER] = inHeader;
        return send(raw, borrowed);
      }
      var json = textEncoder.encode(rest);
      var body = new Uint8Array(raw.length + json.length);
      body.set(raw, 0);
      body.set(json, raw.length);
      headers[JSON_LENGTH_HEADER] = String(json.length);
      return send(body);
    };

    var sendText = function () {
      var textKey = null;
      if (name.indexOf('plugin:') !== 0) {
        keys.forEach(function (key) {
          var text = object[key];
          if (typeof text !== 'string' || text.length < RAW_TEXT_MIN_LENGTH) return;
          if (textKey === null || text.length > object[textKey].length) textKey = key;
        });
      }
      if (textKey === null) return sendJson(object);
      var text = object[textKey];
      var utf8 = new Uint8Array(text.length * 3);
      var writer = utf8Writer(text, utf8);
      return inSlices(text.length, writer, new Pacer()).then(function (wellFormed) {
        // A text that is not well-formed goes inside the JSON, where the host refuses it as before.
        return wellFormed ? sendRaw(TEXT_KEY_HEADER, textKey, utf8.subarray(0, writer.written())) : sendJson(object);
      });
    };

    var sendFrom = function (k) {
      for (; k < keys.length; k++) {
        var key = keys[k];
        var value = object[key];
        if (value instanceof Uint8Array) return sendRaw(BINARY_KEY_HEADER, key, value, true);
        if (Array.isArray(value) && value.length >= BINARY_MIN_LENGTH) {
          var bytes = new Uint8Array(value.length);
          var next = k + 1;
          return inSlices(value.length, copyFromPlain(value, bytes), new Pacer()).then(function (allBytes) {
            return allBytes ? sendRaw(BINARY_KEY_HEADER, key, bytes) : sendFrom(next);
          });
        }
      }
      return sendText();
    };
    return sendFrom(0);
  }

  function message(error) {
    return String(error && error.message ? error.message : error);
  }

  function readAnswer(response, asBytes) {
    var type = response.headers.get('Content-Type') || '';
    if (!response.ok) {
      return response.text().then(function (text) {
        throw text;
      });
    }
    if (type.indexOf('text/plain') === 0) return readText(response);
    if (type.indexOf('application/octet-stream') === 0) return asBytes ? readByteArray(response) : readPlainBytes(response);
    return response.text().then(function (text) {
      return text === '' ? null : JSON.parse(text);
    });
  }

  function post(name, request) {
    return fetch('/__ipc/' + encodeURIComponent(name), {
      method: 'POST',
      headers: request.headers,
      body: request.body,
      cache: 'no-store',
    });
  }

  // Calls leave in the order they were made, however long each one's arguments take to prepare
  // (the host hands them on in the order they arrive): while any call waits for its turn, later
  // ones queue behind it.
  var waiting = 0;
  var turns = Promise.resolve();

  /**
   * `options.answer === 'bytes'` asks for a byte answer as a Uint8Array rather than a plain array of
   * numbers, for callers that only want the bytes; other answers are unchanged by it.
   */
  function invoke(name, args, options) {
    var asBytes;
    var request;
    try {
      asBytes = !!options && typeof options === 'object' && options.answer === 'bytes';
      request = encode(name, args);
    } catch (error) {
      return Promise.reject(message(error));
    }
    var answer;
    if (waiting === 0 && !isPromise(request)) {
      answer = post(name, request);
    } else {
      waiting++;
      if (isPromise(request)) {
        // Its failure is reported when its turn comes, not as unhandled meanwhile.
        request.catch(function () {});
      } else if (request.borrowed) {
        // The caller may change its buffer once the call is made; what it held then is what is sent.
        request.body = request.body.slice();
      }
      var turn = turns
        .then(function () {
          return request;
        })
        .then(
          function (ready) {
            waiting--;
            // Wrapped, so the next turn waits for this call to leave, not for its answer.
            return { answer: post(name, ready) };
          },
          function (error) {
            waiting--;
            throw error;
          }
        );
      turns = turn.then(
        function () {},
        function () {}
      );
      answer = turn.then(function (left) {
        return left.answer;
      });
    }
    return answer.then(
      function (response) {
        return readAnswer(response, asBytes);
      },
      function (error) {
        throw message(error);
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

  // The window is the application's own: a close from script (File > Exit) asks the host, which closes the
  // window as its close box does, once the page has been asked about unsaved work. The browser's rule for web
  // pages would refuse such a close, silently, as soon as the page's history holds a second entry, as it does
  // after the view restarted. Queued behind the calls made before it, like any call.
  window.close = function close() {
    invoke(CLOSE_WINDOW_COMMAND).catch(function () {});
  };

  // A print from script asks the host, which prints one at a time and refuses another while one is under way.
  // The engine's own print would end the print layout of one still drawing its pages, and the page with it.
  window.print = function print() {
    invoke(PRINT_COMMAND).catch(function () {});
  };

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
