import { afterEach, beforeEach, vi } from 'vitest';
import type { DocNode } from '../conversions';
import type { EditorContent, LoadableEditor } from '../operations/editor-shapes';

type Handler = (args: Record<string, unknown>) => unknown;

export interface FakeHost {
  calls: { name: string; args: Record<string, unknown> }[];
  on(name: string, handler: Handler): void;
  namesCalled(): string[];
}

/** Installs a stand-in for the native host's bridge for each test; unknown commands fail like the framework. */
export function useFakeHost(): FakeHost {
  const handlers = new Map<string, Handler>();
  const host: FakeHost = {
    calls: [],
    on: (name, handler) => handlers.set(name, handler),
    namesCalled: () => host.calls.map((c) => c.name),
  };
  beforeEach(() => {
    handlers.clear();
    host.calls.length = 0;
    window.__FOLIRA__ = {
      core: {
        invoke: async <T,>(name: string, args: Record<string, unknown> = {}) => {
          host.calls.push({ name, args });
          const handler = handlers.get(name);
          if (!handler) throw `Command ${name} not found`;
          return (await handler(args)) as T;
        },
      },
    };
  });
  afterEach(() => {
    delete window.__FOLIRA__;
  });
  return host;
}

/** A stand-in editor that records what it was given and can be told to refuse. */
export function fakeEditor(initial: DocNode = { type: 'doc', content: [{ type: 'paragraph' }] }) {
  const editor = {
    content: initial as EditorContent,
    loads: [] as EditorContent[],
    refuseWith: undefined as unknown,
    commands: { setContent: vi.fn() },
    setContentAtomic(content: EditorContent) {
      if (editor.refuseWith !== undefined) throw editor.refuseWith;
      editor.loads.push(content);
      editor.content = content;
    },
    getJSON: () => editor.content as DocNode,
    getHTML: () => '',
    getText: () => '',
  };
  return editor satisfies LoadableEditor;
}
