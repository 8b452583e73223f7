import { afterEach, describe, expect, it } from 'vitest';
import { render, useTestRoot } from '../testing/reactTestRoot';
import { INITIAL_SESSION } from '../app/sessionStore';
import type { SessionFlows } from '../app/documentFlows';
import type { FoliraEditor } from '../engine';
import { useAutomationHooks, type AutomationView } from './useAutomationHooks';

useTestRoot();

const view: AutomationView = {
  editor: {} as FoliraEditor,
  flows: {} as SessionFlows,
  session: INITIAL_SESSION,
  counts: () => ({ words: 2, chars: 10 }),
  showAbout: () => {},
};

function Probe({ ready }: { ready: boolean }) {
  useAutomationHooks(view, ready);
  return null;
}

afterEach(() => {
  delete window.__FOLIRA_AUTOMATION__;
});

describe('the page hooks for end-to-end tests', () => {
  it('are absent unless the host says it is the automation build', () => {
    render(<Probe ready />);
    expect([window.__foliraEditor, window.__foliraFile, window.__foliraApp]).toEqual([undefined, undefined, undefined]);
  });

  it('are published in the automation build and follow readiness', () => {
    window.__FOLIRA_AUTOMATION__ = true;
    render(<Probe ready={false} />);
    expect(window.__foliraEditor).toBe(view.editor);
    expect(window.__foliraApp!.ready).toBe(false);
    render(<Probe ready />);
    expect(window.__foliraApp!.ready).toBe(true);
    expect(window.__foliraApp!.counts()).toEqual({ words: 2, chars: 10 });
    expect(typeof window.__foliraApp!.printToPdf).toBe('function');
    render(null);
    expect([window.__foliraEditor, window.__foliraFile, window.__foliraApp]).toEqual([undefined, undefined, undefined]);
  });
});
