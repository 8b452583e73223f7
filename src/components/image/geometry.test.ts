import { describe, expect, it } from 'vitest';
import { placeMenu } from './menuPlacement';
import { resizedSize, rotationToward, type ResizeHandle } from './resizeGeometry';

describe('placeMenu', () => {
  it.each([
    ['room on every side', 100, 100, 1000, 800, { left: 100, top: 100, flipLeft: false }],
    ['100 px from the right edge', 900, 100, 1000, 800, { left: 660, top: 100, flipLeft: true }],
    ['100 px from the left of a narrow view', 100, 100, 300, 800, { left: 0, top: 100, flipLeft: true }],
    ['100 px above the bottom', 100, 700, 1000, 800, { left: 100, top: 340, flipLeft: false }],
    ['near the top of a short view', 100, 200, 1000, 400, { left: 100, top: 0, flipLeft: false }],
    ['just room for a flyout on the right', 576, 0, 1000, 800, { left: 576, top: 0, flipLeft: false }],
    ['one pixel short of it', 577, 0, 1000, 800, { left: 577, top: 0, flipLeft: true }],
  ])('%s', (_name, x, y, vw, vh, placement) => {
    expect(placeMenu(x, y, vw, vh)).toEqual(placement);
  });
});

describe('resizedSize', () => {
  const image = { width: 200, height: 100 };
  const rounded = (handle: ResizeHandle, dx: number, dy: number, keepAspect = true, start = image) => {
    const { width, height } = resizedSize(handle, start, dx, dy, keepAspect);
    return [Math.round(width), Math.round(height)];
  };

  it.each<[string, ResizeHandle, number, number, boolean, number[]]>([
    ['se out along the diagonal', 'se', 50, 10, true, [280, 140]],
    ['se with Shift', 'se', 50, 10, false, [250, 110]],
    ['nw inwards', 'nw', 50, 50, true, [67, 33]],
    ['ne out', 'ne', 30, -30, true, [280, 140]],
    ['sw in', 'sw', 30, -30, true, [120, 60]],
    ['e far left stops at 20', 'e', -500, 0, true, [20, 100]],
    ['w right', 'w', 40, 99, true, [160, 100]],
    ['n up', 'n', 99, -30, true, [200, 130]],
    ['s past the top stops at 20', 's', 0, -300, true, [200, 20]],
    ['corner shrunk past nothing stays at 20', 'se', -1000, -1000, true, [20, 20]],
  ])('%s', (_name, handle, dx, dy, keepAspect, size) => {
    expect(rounded(handle, dx, dy, keepAspect)).toEqual(size);
  });

  it('raises the other side of an edge drag to 20', () => {
    expect(rounded('e', -500, 0, true, { width: 200, height: 10 })).toEqual([20, 20]);
  });
});

describe('rotationToward', () => {
  it.each([
    [0, -10, 0],
    [10, 0, 90],
    [0, 10, 180],
    [-10, 0, 270],
    [-10, 10, 225],
    [-10, -0.1, 271],
    [10, -10, 45],
  ])('a pointer at (%d, %d) from the centre gives %d', (dx, dy, degrees) => {
    expect(rotationToward(100, 100, 100 + dx, 100 + dy)).toBe(degrees);
  });
});
