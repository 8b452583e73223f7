export { CommandRegistry } from './registry';
export { defineCommand, type AnyCommandDef, type CommandDef, type KeyScope } from './types';
export { dispatchKey, installKeyDispatcher, type KeyDispatcherOptions } from './keyDispatcher';
export { parseKeyBinding, shortcutLabel, type KeyChord } from './keyBinding';
