import { afterEach } from 'vitest';
import { mountEditor } from '../../engine';

type Mounted = ReturnType<typeof mountEditor>;
const mounted: Mounted[] = [];

afterEach(() => {
  while (mounted.length) mounted.pop()!.destroy();
});

/** The real editor, mounted on a detached element for one test. */
export function mountRealEditor(): Mounted {
  const host = document.createElement('div');
  document.body.appendChild(host);
  const editor = mountEditor(host);
  mounted.push(editor);
  return editor;
}
