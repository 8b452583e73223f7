// The application's own host commands, typed from the host's command manifest:
// a command name or argument key the host does not know fails to compile.

import manifest from '../../host/config/commands.json';
import { invoke } from './invoke';

/** One entry of the host's recent-files list. */
export interface RecentEntry {
  path: string;
  ts: string;
}

/** The page-side form of each argument type the manifest names. */
export interface ArgumentTypes {
  string: string;
  'string | null': string | null;
  /** A Uint8Array travels raw; a plain array of numbers 0 to 255 is accepted too. */
  bytes: Uint8Array | number[];
}

/** The page-side form of each answer the manifest names. */
export interface AnswerTypes {
  null: null;
  boolean: boolean;
  string: string;
  'string | null': string | null;
  /** Byte answers arrive as plain arrays of numbers 0 to 255 (as a Uint8Array through `callHostForBytes`). */
  bytes: number[];
  'RecentEntry[]': RecentEntry[];
}

export type ArgumentType = keyof ArgumentTypes;
export type AnswerType = keyof AnswerTypes;

type Manifest = (typeof manifest)['commands'];
export type CommandName = keyof Manifest;
type ArgumentKey<N extends CommandName> = keyof Manifest[N]['args'];

/** The argument object of a command: exactly its manifest keys. */
export type CommandArgs<N extends CommandName> = { [K in ArgumentKey<N>]: ArgumentTypes[ArgumentType] };
type ArgumentList<N extends CommandName> = [ArgumentKey<N>] extends [never] ? [] : [CommandArgs<N>];

export interface CommandSpec {
  /** Keys in the order the host reads them. */
  args: Record<string, ArgumentType>;
  answer: AnswerType;
}

/** The manifest itself, for tests and tools that check calls against it. */
export const COMMANDS = manifest.commands as Record<CommandName, CommandSpec>;

/** Calls one of the application's commands; rejects with the host's plain error text. */
export function callHost<N extends CommandName>(name: N, ...args: ArgumentList<N>): Promise<AnswerTypes[AnswerType]> {
  return invoke(name, args[0] ?? {});
}

/**
 * Calls one of the application's commands that answer bytes, for a caller that only wants the bytes:
 * they arrive as one Uint8Array, not as a plain array of numbers.
 */
export function callHostForBytes<N extends CommandName>(name: N, ...args: ArgumentList<N>): Promise<Uint8Array> {
  if (COMMANDS[name].answer !== 'bytes') return Promise.reject(`${name} does not answer bytes`);
  return invoke(name, args[0] ?? {}, { answer: 'bytes' });
}
