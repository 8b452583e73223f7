// A jsdom page as the global environment, for benchmarks that mount the editor in Node.
// jsdom does no layout: measuring functions answer zeros.
import { JSDOM } from 'jsdom';

const PAGE_GLOBALS = ['window', 'document', 'navigator', 'Node', 'Element', 'HTMLElement', 'Text', 'DocumentFragment',
  'MutationObserver', 'getComputedStyle', 'requestAnimationFrame', 'cancelAnimationFrame', 'KeyboardEvent', 'Event', 'DOMParser', 'location'];

function installJsdomGlobals(): JSDOM {
  const dom = new JSDOM('<!doctype html><html><body></body></html>', { pretendToBeVisual: true });
  const page = dom.window as unknown as Record<string, unknown>;
  for (const name of PAGE_GLOBALS) {
    Object.defineProperty(globalThis, name, { value: page[name], configurable: true, writable: true });
  }
  const range = dom.window.Range.prototype as unknown as Record<string, unknown>;
  range.getBoundingClientRect = () => ({ top: 0, left: 0, right: 0, bottom: 0, width: 0, height: 0 });
  range.getClientRects = () => [];
  dom.window.document.elementFromPoint = () => null;
  return dom;
}

/** The real editor on a jsdom page made for it. */
export async function mountEditorInJsdom() {
  const dom = installJsdomGlobals();
  const { mountEditor } = await import('../src/engine');
  const host = dom.window.document.createElement('div');
  dom.window.document.body.appendChild(host);
  return mountEditor(host);
}
