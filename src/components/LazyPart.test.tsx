import { act, lazy, type ComponentType } from 'react';
import { expect, test, vi } from 'vitest';
import { render, useTestRoot } from '../testing/reactTestRoot';
import { LazyPart, lazyRetrying } from './LazyPart';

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

test('a part whose chunk failed loads again the next time it is shown, and shows', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  let loads = 0;
  const About = lazyRetrying(async () => {
    loads += 1;
    if (loads === 1) throw new TypeError('Importing a module script failed.');
    return () => <p>about</p>;
  });
  const onError = vi.fn();
  const show = (open: boolean) => render(<LazyPart onError={onError}>{open && <About />}</LazyPart>);
  show(true);
  await settle();
  await settle();
  expect(onError).toHaveBeenCalledOnce();
  expect(document.body.textContent).toBe('');
  show(false);
  show(true);
  await settle();
  await settle();
  expect(loads).toBe(2);
  expect(document.body.textContent).toBe('about');
  expect(onError).toHaveBeenCalledOnce();
});
