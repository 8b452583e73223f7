// Evaluated in the page just before it prints: the sheet and margins its own @page rules ask for, as JSON
// with lengths in millimetres. WebKitGTK lays out printed pages from the print operation's page setup
// only, so the host copies these into it. Later rules win, as in CSS; what no rule sets is left out.
(function () {
  var MM_PER_UNIT = { mm: 1, cm: 10, q: 0.25, in: 25.4, pt: 25.4 / 72, pc: 25.4 / 6, px: 25.4 / 96 };
  // Portrait width and height of the sheets CSS names.
  var SHEETS = {
    a5: [148, 210], a4: [210, 297], a3: [297, 420], b5: [176, 250], b4: [250, 353],
    'jis-b5': [182, 257], 'jis-b4': [257, 364],
    letter: [215.9, 279.4], legal: [215.9, 355.6], ledger: [279.4, 431.8],
  };
  var SIDES = ['top', 'right', 'bottom', 'left'];

  function millimetres(text) {
    var parts = /^(-?\d*\.?\d+)([a-z]*)$/i.exec(text.trim());
    if (!parts) return null;
    var unit = parts[2].toLowerCase();
    if (unit === '' && Number(parts[1]) === 0) return 0;
    return Object.prototype.hasOwnProperty.call(MM_PER_UNIT, unit) ? Number(parts[1]) * MM_PER_UNIT[unit] : null;
  }

  function sheet(size) {
    var words = size.toLowerCase().split(/\s+/).filter(Boolean);
    var orientation = null;
    var named = null;
    var lengths = [];
    for (var i = 0; i < words.length; i++) {
      var word = words[i];
      if (word === 'portrait' || word === 'landscape') orientation = word;
      else if (Object.prototype.hasOwnProperty.call(SHEETS, word)) named = SHEETS[word];
      else if (millimetres(word) !== null) lengths.push(millimetres(word));
      else return null;
    }
    var width, height;
    if (named) {
      width = named[0];
      height = named[1];
    } else if (lengths.length) {
      width = lengths[0];
      height = lengths.length > 1 ? lengths[1] : lengths[0];
    } else {
      return null;
    }
    var landscape = orientation ? orientation === 'landscape' : width > height;
    return { width: Math.min(width, height), height: Math.max(width, height), landscape: landscape };
  }

  var box = {};
  var sheets = document.styleSheets;
  for (var s = 0; s < sheets.length; s++) {
    var rules;
    try {
      rules = sheets[s].cssRules;
    } catch (error) {
      continue;
    }
    for (var r = 0; r < rules.length; r++) {
      var rule = rules[r];
      if (rule.type !== CSSRule.PAGE_RULE || rule.selectorText) continue;
      var size = rule.style.getPropertyValue('size');
      var paper = size ? sheet(size) : null;
      if (paper) box.paper = paper;
      SIDES.forEach(function (side) {
        var margin = millimetres(rule.style.getPropertyValue('margin-' + side) || 'none');
        if (margin !== null && margin >= 0) box[side] = margin;
      });
    }
  }
  return JSON.stringify(box);
})();
