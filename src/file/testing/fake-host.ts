import { afterEach, beforeEach, vi } from 'vitest';
import { COMMANDS, type AnswerType, type ArgumentType, type CommandName } from '../../host/commands';
import type { InvokeOptions } from '../../host/invoke';
import type { DocNode } from '../conversions';
import type { EditorContent, LoadableEditor } from '../operations/editor-shapes';

type Handler = (args: Record<string, unknown>) => unknown;

export interface FakeHost {
  calls: { name: string; args: Record<string, unknown> }[];
  on(name: string, handler: Handler): void;
  namesCalled(): string[];
}

const isByte = (n: unknown) => typeof n === 'number' && Number.isInteger(n) && n >= 0 && n <= 255;
/** Spot checks keep tests of 20 MB answers quick; a wrong form shows in any element. */
const isByteArray = (value: unknown) => {
  if (!Array.isArray(value)) return false;
  const step = Math.max(1, Math.floor(value.length / 4096));
  for (let i = 0; i < value.length; i += step) if (!isByte(value[i])) return false;
  return value.length === 0 || isByte(value[value.length - 1]);
};

export const ARGUMENT_CHECKS: Record<ArgumentType, (value: unknown) => boolean> = {
  string: (value) => typeof value === 'string',
  'string | null': (value) => value === undefined || value === null || typeof value === 'string',
  bytes: (value) => value instanceof Uint8Array || isByteArray(value),
};

export const ANSWER_CHECKS: Record<AnswerType, (value: unknown) => boolean> = {
  null: (value) => value === null || value === undefined,
  boolean: (value) => typeof value === 'boolean',
  string: (value) => typeof value === 'string',
  'string | null': (value) => value === null || typeof value === 'string',
  bytes: isByteArray,
  'RecentEntry[]': (value) =>
    Array.isArray(value) && value.every((entry) => typeof entry?.path === 'string' && typeof entry?.ts === 'string'),
};

/**
 * Holds a call of one of the application's commands to the host's manifest, as the host would:
 * the first missing or mistyped key rejects it. Bytes reach the handler as the host sees them.
 */
function acceptedArgs(name: CommandName, args: Record<string, unknown>): Record<string, unknown> {
  const received = { ...args };
  for (const [key, type] of Object.entries(COMMANDS[name].args)) {
    if (type !== 'string | null' && !(key in args)) {
      throw `invalid args \`${key}\` for command \`${name}\`: command ${name} missing required key ${key}`;
    }
    if (!ARGUMENT_CHECKS[type](args[key])) throw `invalid args \`${key}\` for command \`${name}\`: expected ${type}`;
    if (args[key] instanceof Uint8Array) received[key] = Array.from(args[key]);
  }
  return received;
}

/** A fake answer of the wrong form is a fault of the test, not of the code under test. */
function checkedAnswer(name: CommandName, answer: unknown): unknown {
  const type = COMMANDS[name].answer;
  if (!ANSWER_CHECKS[type](answer)) throw new Error(`the fake host's answer to ${name} is not of the form ${type}`);
  return answer ?? null;
}

const isAppCommand = (name: string): name is CommandName => Object.hasOwn(COMMANDS, name);

/**
 * Installs a stand-in for the native host's bridge for each test; unknown commands fail like the framework,
 * and the application's commands are held to the host's command manifest.
 */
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
        invoke: async <T,>(name: string, args: Record<string, unknown> = {}, options?: InvokeOptions) => {
          host.calls.push({ name, args });
          const handler = handlers.get(name);
          if (!name.startsWith('plugin:') && !isAppCommand(name)) throw `Command ${name} not found`;
          if (!handler) throw `Command ${name} not found`;
          if (!isAppCommand(name)) return (await handler(args)) as T;
          const answer = checkedAnswer(name, await handler(acceptedArgs(name, args)));
          // As the bridge does: only a byte answer changes form when bytes are asked for.
          const asBytes = options?.answer === 'bytes' && COMMANDS[name].answer === 'bytes';
          return (asBytes ? Uint8Array.from(answer as number[]) : answer) as T;
        },
      },
    };
  });
  afterEach(() => {
    delete window.__FOLIRA__;
  });
  return host;
}

/** A text file's bytes as the host's byte read answers them: UTF-8 unless other bytes are given. */
export function fileBytes(text: string | ArrayLike<number>): number[] {
  return Array.from(typeof text === 'string' ? new TextEncoder().encode(text) : text);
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
