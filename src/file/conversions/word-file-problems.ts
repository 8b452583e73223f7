// What the user reads when a Word file cannot be opened: what is wrong, in plain
// words, with the technical detail (or the reader library's own text) after it.

const MB = 1024 * 1024;
const GB = 1024 * MB;

export function formatByteSize(bytes: number): string {
  return bytes >= GB ? `${(bytes / GB).toFixed(1)} GB` : `${(bytes / MB).toFixed(1)} MB`;
}

const withDetail = (sentence: string, detail?: string) => (detail ? `${sentence} (${detail})` : sentence);

export const wordFileProblem = {
  empty: () => new Error('This file is empty: it holds no Word document.'),
  notWord: (detail?: string) => new Error(withDetail('This file is not a Word document (.docx).', detail)),
  passwordProtected: () =>
    new Error('This Word file is protected by a password, or is an old-style .doc file: Folira opens only .docx files without a password.'),
  incomplete: () => new Error('This Word file is damaged: it is incomplete, as if copying or downloading it was cut short.'),
  damaged: (detail: string) => new Error(withDetail('This Word file is damaged and cannot be opened.', detail)),
  tooLarge: (reason: string) => new Error(`This Word file is too large to open: ${reason}.`),
  unsafe: (reason: string) => new Error(`This Word file is damaged or unsafe: ${reason}, so it was not opened.`),
};

/**
 * The reader library's failure, said plainly. Its own texts are for developers
 * ("End of data reached", a documentation address), so they only follow as detail.
 */
export function explainReaderFailure(error: unknown): Error {
  const text = (error instanceof Error ? error.message || error.name : String(error)).replace(/\s+/g, ' ').trim();
  if (/main document part|body element/i.test(text)) return wordFileProblem.notWord(text);
  return wordFileProblem.damaged(text);
}
