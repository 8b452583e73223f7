// WebKitGTK's two renderers, as the benchmarks run each window under both. The default one (DMABUF)
// composites in software where there is no GPU: here under Xvfb, and for users on virtual machines and
// remote desktops. The tests turn it off for the shared-memory renderer, which paces frames as a desktop
// does; a benchmark that did the same would never show what the default one costs.

import { makeProfile } from '../tests/e2e/harness.mjs';

export const RENDERERS = [
  { id: 'default', label: 'default renderer (DMABUF)', defaultRenderer: true },
  { id: 'shm', label: 'WEBKIT_DISABLE_DMABUF_RENDERER=1', defaultRenderer: false },
];

/** The renderers named on the command line as `--renderer=<id>` (every one when none is named). */
export function renderersFromArgs(args = process.argv.slice(2)) {
  const named = args.filter((arg) => arg.startsWith('--renderer=')).map((arg) => arg.slice('--renderer='.length));
  const unknown = named.filter((id) => !RENDERERS.some((renderer) => renderer.id === id));
  if (unknown.length) throw new Error(`unknown renderer ${unknown.join(', ')}: use ${RENDERERS.map((renderer) => renderer.id).join(' or ')}`);
  return named.length ? RENDERERS.filter((renderer) => named.includes(renderer.id)) : RENDERERS;
}

/** A fresh launch profile under `renderer`. */
export const profileFor = (renderer) => makeProfile({ defaultRenderer: renderer.defaultRenderer });
