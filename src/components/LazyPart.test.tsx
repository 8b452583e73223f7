import { act, lazy, type ComponentType } from 'react';
import { expect, test, vi } from 'vitest';
import { render, useTestRoot } from '../testing/reactTestRoot';
import { LazyPart } from './LazyPart';

useTestRoot();

const settle = () => act(async () => void (await new Promise((resolve) => setTimeout(resolve, 0))));

/** A lazy part beside the editor; answers what it was told. */
function renderPart(load: () => Promise<{ default: ComponentType }>) {
  const Part = lazy(load);
  const onError = vi.fn();
  const onShown = vi.fn();
  render(
    <>
      <LazyPart onError={onError} onShown={onShown}>
        <Part />
      </LazyPart>
      <p>editor</p>
    </>,
  );
  return { onError, onShown };
}

test('a part shows once its chunk has loaded, with nothing in its place meanwhile', async () => {
  let arrive!: () => void;
  const { onError, onShown } = renderPart(() => new Promise((resolve) => (arrive = () => resolve({ default: () => <p>menus</p> }))));
  expect(document.body.textContent).toBe('editor');
  expect(onShown).not.toHaveBeenCalled();
  arrive();
  await settle();
  expect(document.body.textContent).toBe('menuseditor');
  expect(onShown).toHaveBeenCalledOnce();
  expect(onError).not.toHaveBeenCalled();
});

test('a part whose chunk fails to load is left out and reported; the rest of the window stays', async () => {
  const failure = new TypeError('Importing a module script failed.');
  vi.spyOn(console, 'error').mockImplementation(() => {});
  const { onError, onShown } = renderPart(() => Promise.reject(failure));
  await settle();
  expect(document.body.textContent).toBe('editor');
  expect(onError).toHaveBeenCalledOnce();
  expect(onError).toHaveBeenCalledWith(failure);
  // The window does not wait for a part that will never come.
  expect(onShown).toHaveBeenCalledOnce();
});
