import type { Node as PMNode } from '@tiptap/pm/model';
import type { DocumentTree } from './types';

/**
 * A copy of a JSON value as JSON.parse(JSON.stringify(value)) gives it, without writing the text:
 * undefined members are left out, undefined array items and non-finite numbers become null.
 * Strings are shared, which is safe as they cannot change.
 */
function plainCopy(value: unknown): unknown {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (value === null || typeof value !== 'object') return value;
  if (Array.isArray(value)) return value.map((item) => (item === undefined || typeof item === 'function' ? null : plainCopy(item)));
  const copy: Record<string, unknown> = {};
  for (const key of Object.keys(value)) {
    const member = (value as Record<string, unknown>)[key];
    if (member !== undefined && typeof member !== 'function') copy[key] = plainCopy(member);
  }
  return copy;
}

/** The document as a tree that shares nothing with the editor's nodes, so callers may change it freely. */
export function documentTree(doc: PMNode): DocumentTree {
  return plainCopy(doc.toJSON()) as DocumentTree;
}
