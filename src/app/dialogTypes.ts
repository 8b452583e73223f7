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

export interface AlertOptions {
  title: string;
  message: string;
  okLabel?: string;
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
  alert(opts: AlertOptions): Promise<void>;
  colorPicker(opts: ColorPickerOptions): Promise<string | null>;
}

export type DialogKind = 'prompt' | 'confirm' | 'alert' | 'color';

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
  | Request<'alert', AlertOptions>
  | Request<'color', ColorPickerOptions>;

/** The router's single slot. */
export type PendingDialog = DialogRequest | null;
