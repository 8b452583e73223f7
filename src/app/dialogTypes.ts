export interface PromptOptions {
  title: string;
  message?: string;
  defaultValue?: string;
  okLabel?: string;
  cancelLabel?: string;
}

export interface ConfirmOptions {
  title: string;
  message?: string;
  okLabel?: string;
  cancelLabel?: string;
  destructive?: boolean;
}

export interface ChoiceOptions {
  title: string;
  message?: string;
  /** The buttons besides Cancel, left to right; the last is the primary one. */
  choices: readonly { label: string; destructive?: boolean }[];
  cancelLabel?: string;
}

export interface AlertOptions {
  title: string;
  message: string;
  okLabel?: string;
  /** The notice speaks of something that can go (the open document): it is closed, as by OK, once this aborts. */
  dismissedBy?: AbortSignal;
}

export interface ColorPickerOptions {
  title: string;
  /** "#" and six hexadecimal digits. */
  defaultValue?: string;
}

/** The window's own modal questions; each call answers once. */
export interface BasicDialogApi {
  prompt(opts: PromptOptions): Promise<string | null>;
  confirm(opts: ConfirmOptions): Promise<boolean>;
  /** The index of the chosen button in `choices`, or null for Cancel and every other way of closing. */
  choose(opts: ChoiceOptions): Promise<number | null>;
  alert(opts: AlertOptions): Promise<void>;
  colorPicker(opts: ColorPickerOptions): Promise<string | null>;
}

export type DialogKind = 'prompt' | 'confirm' | 'choice' | 'alert' | 'color';

interface Request<K extends DialogKind, O> {
  key: number;
  kind: K;
  opts: O;
  /** Completes the request; a value of the wrong type becomes the cancel answer. */
  resolve: (value?: unknown) => void;
}

export type DialogRequest =
  | Request<'prompt', PromptOptions>
  | Request<'confirm', ConfirmOptions>
  | Request<'choice', ChoiceOptions>
  | Request<'alert', AlertOptions>
  | Request<'color', ColorPickerOptions>;

/** The router's single slot. */
export type PendingDialog = DialogRequest | null;
