import type { FoliraEditor } from '../engine';
import type { ExistingMeta } from '../file/conversions';
import {
  basenameNoExt,
  basenameOf,
  dirnameOf,
  DOCUMENT_FORMATS,
  getExtension,
  isWritablePath,
  leftOutNotice,
  openableExtensionsText,
  overBudgetNotice,
  savedExtensionOf,
  saveOverLeftOutQuestion,
  type LeftOut,
  type LoadReport,
} from '../file/operations';
import messages from '../../host/config/messages.json';
import { fmtError, openFailureText } from './fmtError';
import { createFlowQueue } from './flowQueue';
import { createMarkdownLossCheck } from './markdownLossNotice';
import { createOpenings, type Opening } from './openings';
import { decideSave } from './saveOverGuard';
import type { SessionPorts } from './sessionPorts';
import type { SessionStore } from './sessionStore';

export const UNTITLED_FILE_NAME = 'Untitled.folira';
const UNSUPPORTED_EXTENSION = 'Unsupported file extension';
const EMPTY_DOCUMENT = { type: 'doc', content: [{ type: 'paragraph' }] };

/** The operations of the document lifecycle that commands start; each reports its own failures and answers nothing. */
export interface DocumentFlows {
  handleNew(): Promise<void>;
  handleOpen(): Promise<void>;
  handleOpenPath(path: string): Promise<void>;
  handleSave(): Promise<void>;
  handleSaveAs(): Promise<void>;
  handleClearRecent(): Promise<void>;
}

export interface SessionFlows extends DocumentFlows {
  /** The unsaved-changes guard: true when nothing is dirty or the user agrees to discard. */
  confirmDiscardIfDirty(): Promise<boolean>;
}

/** Counts every change of the editor's document, so a save can tell whether it wrote the latest one. */
export type DocumentVersion = () => number;

function createdAtOf(record: { meta?: { createdAt?: unknown } } | null | undefined): ExistingMeta | null {
  const createdAt = record?.meta?.createdAt;
  return typeof createdAt === 'string' && createdAt !== '' ? { createdAt } : null;
}

/** How a load ended; `shown` aborts once the document then on screen has been replaced. */
type LoadOutcome = (
  | { kind: 'loaded'; leftOut: LeftOut | null; overBudget?: string }
  | { kind: 'unsupported'; extension: string }
  | { kind: 'failed' }
) & {
  shown: AbortSignal;
};

/** The name Save As proposes: the open file's, in the own format where the program cannot write the file's own. */
function proposedSaveName(currentPath: string | null): string {
  if (!currentPath) return UNTITLED_FILE_NAME;
  if (isWritablePath(currentPath)) return basenameOf(currentPath);
  return `${basenameNoExt(currentPath)}.${savedExtensionOf(DOCUMENT_FORMATS.folira)}`;
}

/**
 * The flows of New, Open, Open Recent, Save, Save As and Clear Recent.
 * Every step that touches the editor's content or writes a file runs in one queue, so
 * loads and writes happen one at a time and in order; questions to the user are asked
 * outside it, so a dialog that another flow replaces never blocks the queue.
 */
export function createDocumentFlows(ports: SessionPorts, store: SessionStore, version: DocumentVersion): SessionFlows {
  const queue = createFlowQueue();
  const openings = createOpenings(store);
  const { dialogs } = ports;
  const markdownLossesAgreed = createMarkdownLossCheck(dialogs);

  const showError = (message: string) => store.set({ error: message });

  // The notices about the open document, and about files that failed to open over it, go when another document takes its place.
  let documentShown = new AbortController();
  function documentReplaced(): void {
    documentShown.abort();
    documentShown = new AbortController();
  }

  /** After a good load or write: the recent list and the folder are conveniences whose failure nobody needs to hear of. */
  async function remember(path: string): Promise<void> {
    void ports.rememberLastDir(getExtension(path), dirnameOf(path)).catch(() => undefined);
    try {
      store.set({ recentFiles: await ports.addRecentFile(path) });
    } catch {
      // The document itself is open or written; only the recent list is stale.
    }
  }

  async function confirmDiscardIfDirty(): Promise<boolean> {
    if (!store.get().dirty) return true;
    return dialogs.confirm({
      title: 'Unsaved changes',
      message: messages.discardUnsavedChanges,
      okLabel: 'Discard',
      cancelLabel: 'Cancel',
      destructive: true,
    });
  }

  /** Loads the file in its turn; the opening ends, and the editor takes input again, once the new document is in. */
  function loadPath(path: string, editor: FoliraEditor, opening: Opening): Promise<LoadOutcome> {
    return queue.run(async () => {
      let report: LoadReport;
      try {
        report = await ports.loadDocumentWithReport(path, editor);
      } catch (failure) {
        // The previous document stays, and takes input again.
        opening.end();
        const message = openFailureText(failure);
        const shown = documentShown.signal;
        if (message.startsWith(UNSUPPORTED_EXTENSION)) {
          return { kind: 'unsupported', extension: message.replace(`${UNSUPPORTED_EXTENSION}: `, ''), shown };
        }
        showError(`Failed to open ${basenameOf(path)}: ${message}`);
        return { kind: 'failed', shown };
      }
      documentReplaced();
      const shown = documentShown.signal;
      store.set({
        currentPath: path,
        currentFoliraMeta: createdAtOf(report.record),
        dirty: false,
        leftOut: report.leftOut,
        aside: report.aside ?? null,
      });
      opening.end();
      await remember(path);
      return { kind: 'loaded', leftOut: report.leftOut, overBudget: report.overBudget, shown };
    });
  }

  async function openPath(path: string, editor: FoliraEditor, opening: Opening): Promise<void> {
    const outcome = await loadPath(path, editor, opening);
    const notice = outcome.kind === 'loaded' && outcome.leftOut ? leftOutNotice(basenameOf(path), outcome.leftOut) : null;
    if (notice) await dialogs.alert({ title: 'Content left out', message: notice, okLabel: 'OK', dismissedBy: outcome.shown });
    if (outcome.kind === 'loaded' && outcome.overBudget) {
      const message = overBudgetNotice(basenameOf(path), outcome.overBudget);
      await dialogs.alert({ title: 'Large document', message, okLabel: 'OK', dismissedBy: outcome.shown });
    }
    if (outcome.kind !== 'unsupported') return;
    await dialogs.alert({
      title: 'Cannot open this file',
      message: `${basenameOf(path)} is a ${outcome.extension} file.\n\nFolira can open ${openableExtensionsText()} files.`,
      okLabel: 'OK',
      dismissedBy: outcome.shown,
    });
  }

  /** Writes the editor's content to path; answers whether the write succeeded. */
  async function write(path: string, editor: FoliraEditor, existingMeta: ExistingMeta | undefined) {
    const before = version();
    store.set({ saving: true });
    try {
      await ports.saveDocumentToPath(path, editor, existingMeta, store.get().aside ?? undefined);
    } catch (failure) {
      showError(`Failed to save: ${fmtError(failure)}`);
      return null;
    } finally {
      store.set({ saving: false });
    }
    return { unchangedSinceStart: version() === before };
  }

  async function readBackCreatedAt(path: string, fallback: ExistingMeta | null): Promise<ExistingMeta | null> {
    if (getExtension(path) !== 'folira') return null;
    try {
      return createdAtOf(JSON.parse(await ports.readFoliraFile(path)));
    } catch {
      return fallback;
    }
  }

  async function handleSaveAs(): Promise<void> {
    const editor = ports.editor();
    if (!editor) return;
    let path: string | null;
    const openFile = store.get().currentPath;
    try {
      path = await ports.pickDocumentToSaveAs(proposedSaveName(openFile), openFile ? dirnameOf(openFile) : '');
    } catch (failure) {
      showError(`Failed to save: ${fmtError(failure)}`);
      return;
    }
    if (!path) return;
    const { currentPath, leftOut } = store.get();
    // The open file is replaced without asking only when it lost nothing on opening.
    const overLossyOpenFile = path === currentPath && leftOut !== null;
    if (path !== currentPath || overLossyOpenFile) {
      // A probe that cannot tell must not let a file be replaced without asking.
      const exists = await ports.pathExists(path).catch(() => true);
      if (exists) {
        const replace = await dialogs.confirm({
          title: 'Replace existing file?',
          message: overLossyOpenFile ? saveOverLeftOutQuestion(basenameOf(path), leftOut) : `${basenameOf(path)} already exists. Replace it?`,
          okLabel: 'Replace',
          cancelLabel: 'Cancel',
          destructive: true,
        });
        if (!replace) return;
      }
    }
    if (!(await markdownLossesAgreed(path, editor, store.get().aside))) return;
    const target = path;
    await queue.run(async () => {
      const written = await write(target, editor, undefined);
      if (!written) return;
      const currentFoliraMeta = await readBackCreatedAt(target, store.get().currentFoliraMeta);
      store.set({
        currentPath: target,
        currentFoliraMeta,
        leftOut: null,
        ...(written.unchangedSinceStart ? { dirty: false } : {}),
      });
      await remember(target);
    });
  }

  async function handleSave(): Promise<void> {
    const editor = ports.editor();
    if (!editor) return;
    const asked = store.get();
    if (!asked.currentPath) return handleSaveAs();
    const decision = await decideSave(asked.currentPath, asked.leftOut, dialogs);
    if (decision === 'cancel') return;
    if (decision === 'save-as') return handleSaveAs();
    if (!(await markdownLossesAgreed(asked.currentPath, editor, asked.aside))) return;
    const outcome = await queue.run(async () => {
      const { currentPath, currentFoliraMeta, leftOut } = store.get();
      // A load finished while the user was asked: the answer was about another file.
      if (currentPath !== asked.currentPath || leftOut !== asked.leftOut || !currentPath) return 'changed';
      const keep = getExtension(currentPath) === 'folira' && currentFoliraMeta ? currentFoliraMeta : undefined;
      const written = await write(currentPath, editor, keep);
      if (!written) return 'done';
      store.set({ leftOut: null, ...(written.unchangedSinceStart ? { dirty: false } : {}) });
      await remember(currentPath);
      return 'done';
    });
    if (outcome === 'changed') await handleSave();
  }

  return {
    confirmDiscardIfDirty,

    async handleNew() {
      if (!(await confirmDiscardIfDirty())) return;
      const editor = ports.editor();
      if (!editor) return;
      await queue.run(async () => {
        editor.setContent(EMPTY_DOCUMENT);
        documentReplaced();
        store.set({ dirty: false, currentPath: null, currentFoliraMeta: null, leftOut: null, aside: null });
      });
    },

    async handleOpen() {
      if (!(await confirmDiscardIfDirty())) return;
      const editor = ports.editor();
      if (!editor) return;
      // From here on the document is on its way out: a key that reaches it before the load would be lost with it.
      const opening = openings.start(editor);
      let path: string | null;
      try {
        path = await ports.pickDocumentToOpen();
      } catch (failure) {
        opening.end();
        showError(`Failed to open: ${fmtError(failure)}`);
        return;
      }
      if (!path) {
        opening.end();
        return;
      }
      opening.of(path);
      await openPath(path, editor, opening);
    },

    async handleOpenPath(path) {
      if (!(await confirmDiscardIfDirty())) return;
      const editor = ports.editor();
      if (!editor) return;
      const opening = openings.start(editor);
      opening.of(path);
      // A probe that cannot tell lets the load try, and report what it finds.
      const exists = await ports.pathExists(path).catch(() => true);
      if (!exists) {
        opening.end();
        try {
          store.set({ recentFiles: await ports.removeRecentFile(path) });
        } catch {
          return;
        }
        await dialogs.alert({
          title: 'File not found',
          message: `${basenameOf(path)} is no longer at ${path}.\n\nIt has been removed from your recent files.`,
          okLabel: 'OK',
          dismissedBy: documentShown.signal,
        });
        return;
      }
      await openPath(path, editor, opening);
    },

    handleSave,

    handleSaveAs,

    async handleClearRecent() {
      const clear = await dialogs.confirm({
        title: 'Clear recent files?',
        message: 'This removes every entry from your recent files list. The files themselves stay where they are on disk.',
        okLabel: 'Clear',
        cancelLabel: 'Cancel',
        destructive: true,
      });
      if (!clear) return;
      try {
        await ports.clearRecentFiles();
        store.set({ recentFiles: [] });
      } catch {
        // The list stays as it was; there is nothing the user could do about it.
      }
    },
  };
}
